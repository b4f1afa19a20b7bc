// The command line of a run: headless or in a window, an input script,
// the virtual clock, where screenshots go, a throw-away home folder and a
// notice to hand to the client of that home.
// Parsed once on the main thread before anything starts.
#pragma once

#include <string>

namespace kes {

struct HostOptions {
  bool headless = false;
  bool virtualClock = false;   // headless only: wait jumps, nothing sleeps
  std::string script;          // --script FILE
  std::string screenshotDir;   // --screenshot DIR
  std::string home;            // --home DIR
  std::string pushFile;        // --push FILE: a notice for the running client
  std::string error;           // set when the command line is wrong

  // Unknown arguments are left alone (the process entry has its own, such
  // as --version); a flag missing its value sets error.
  static HostOptions parse(int argc, const char* const* argv);
};

}  // namespace kes
