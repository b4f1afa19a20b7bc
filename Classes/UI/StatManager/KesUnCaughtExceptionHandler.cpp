#include "Classes/UI/StatManager/KesUnCaughtExceptionHandler.h"

#include <cstdlib>
#include <exception>

#include "Platform/Foundation/Log.h"

namespace {
bool installed = false;

[[noreturn]] void onTerminate() {
  kes::Log::line("uncaught exception: the program stops");
  std::abort();
}
}  // namespace

void KesUnCaughtExceptionHandler::setDefaultHandler() {
  KES_LOG_TRACE();
  std::set_terminate(onTerminate);
  installed = true;
}

bool KesUnCaughtExceptionHandler::isInstalled() { return installed; }
