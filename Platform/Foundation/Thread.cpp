/*
 * Cuts the name to the 15 bytes Linux accepts before setting it.
 */
#include "Platform/Foundation/Thread.h"

#include <pthread.h>

namespace kes {

void Thread::setCurrentName(const std::string& name) {
  pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

}  // namespace kes
