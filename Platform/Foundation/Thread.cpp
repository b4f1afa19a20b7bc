#include "Platform/Foundation/Thread.h"

#include <pthread.h>

#include <thread>

namespace kes {

void Thread::setCurrentName(const std::string& name) {
  pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

void Thread::detach(const std::string& name, std::function<void()> body) {
  std::thread([name, body = std::move(body)] {
    setCurrentName(name);
    body();
  }).detach();
}

}  // namespace kes
