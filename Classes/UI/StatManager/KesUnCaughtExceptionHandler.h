// The process's handler of uncaught exceptions: an exception that leaves a
// thread ends in std::terminate, whose handler writes a crash report into
// the crash-report folder (zipped, for the next launch to upload) and then
// lets the process abort. Fatal signals get their own plain report
// (KesFatalSignalHandler), zipped by the next launch.
#pragma once

#include <exception>

class KesUnCaughtExceptionHandler {
 public:
  static void setDefaultHandler();
  static std::terminate_handler getHandler();   // the installed terminate handler

  // Writes the report of `exception` (null: terminate without one); the
  // handler calls it before aborting.
  static void handleException(const std::exception_ptr& exception);
};
