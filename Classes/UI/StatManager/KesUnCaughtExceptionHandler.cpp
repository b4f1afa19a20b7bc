#include "Classes/UI/StatManager/KesUnCaughtExceptionHandler.h"

#include <cstdlib>

#include "Classes/UI/StatManager/KesCrashReport.h"
#include "Classes/UI/StatManager/KesFatalSignalHandler.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/Log.h"

namespace {

[[noreturn]] void onTerminate() {
  // A second thread going down at the same time must not write a second,
  // half-built report into the same folder; the abort below writes none
  // either, as this thread holds the right.
  if (KesFatalSignalHandler::claimWriter()) {
    try {
      KesUnCaughtExceptionHandler::handleException(std::current_exception());
    } catch (...) {
      // The process is going down anyway; a report that failed is lost.
    }
  }
  std::abort();
}

}  // namespace

void KesUnCaughtExceptionHandler::setDefaultHandler() {
  KES_LOG_TRACE();
  std::set_terminate(onTerminate);
  KesFatalSignalHandler::install(KesFilePathManager::sharedInstance().crashLogSavingPath());
}

std::terminate_handler KesUnCaughtExceptionHandler::getHandler() { return std::get_terminate(); }

void KesUnCaughtExceptionHandler::handleException(const std::exception_ptr& exception) {
  KesCrashReport report = KesCrashReport::ofCurrentException(exception);
  kes::Log::format("uncaught exception %s: %s", report.name.c_str(), report.reason.c_str());
  auto archive = report.saveInto(KesFilePathManager::sharedInstance().crashLogSavingPath());
  if (archive) kes::Log::format("crash report saved: %s", archive->c_str());
}
