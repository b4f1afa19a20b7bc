// Crash reports of fatal signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT).
// install() works out everything a report needs that is not known only at
// the crash (folder, device text, version, MAC, the local time's offset) and
// keeps it in fixed buffers; the handler then runs on an alternate stack and
// uses only async-signal-safe calls: it writes a plain ".log" report with the
// signal, the time and a backtrace into the crash-report folder, and lets the
// signal end the process. The next launch zips it for the upload.
//
// One report per process: the first thread to fail (by a signal or by an
// uncaught exception, see claimWriter) writes; another thread failing at the
// same time waits for the process to end.
#pragma once

#include <string>

class KesFatalSignalHandler {
 public:
  // Installs the handlers for the five signals; the folder is made when missing.
  static void install(const std::string& crashFolder);

  // Takes the right to write this process's one report. True for the first
  // caller and again for a later call on the same thread (an uncaught
  // exception's report, then the abort it ends in).
  static bool claimWriter();

  // "SIGSEGV" and friends; "signal N" for others. Safe in a signal handler.
  static const char* signalName(int signal);
};
