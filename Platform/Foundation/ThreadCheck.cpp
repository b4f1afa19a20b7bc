/*
 * Returns at once on the main loop's thread; on another it logs the caller's name before aborting
 * the process.
 */
#include "Platform/Foundation/ThreadCheck.h"

#include <cstdlib>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

namespace kes {

void ThreadCheck::mainThread(const char* where) {
  if (RunLoop::isMainThread()) return;
  Log::format("Error occurs at: %s off the main thread", where);
  std::abort();
}

}  // namespace kes
