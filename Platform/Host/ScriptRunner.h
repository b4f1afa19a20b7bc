// Runs an input script against a host, one command a line:
//   tap X Y | swipe X1 Y1 X2 Y2 SECONDS | wheel X Y NOTCHES_X NOTCHES_Y | type TEXT | paste TEXT | key return|backspace |
//   wait SECONDS | settle SECONDS (until no HTTP transfer or page load runs; at most SECONDS of real
//   time, else the run stops) | until-changed X Y WIDTH HEIGHT SECONDS (until that part
//   of the screen looks different; at most SECONDS of real time, else the run stops) |
//   background | foreground | resign | network wifi|cellular|none |
//   screenshot PATH | push FILE (a notice as JSON, delivered as the push service would) | quit
// Blank lines and lines starting with '#' are skipped. An unknown command
// or a bad argument stops the run with "script line N: ..." on standard
// error and a non-zero result. Relative screenshot paths go below the
// screenshot folder when one is set. Main thread only.
#pragma once

#include <string>

#include "Platform/Host/HostDriver.h"

namespace kes {

class ScriptRunner {
 public:
  explicit ScriptRunner(HostDriver& driver, std::string screenshotDir = {})
      : driver_(driver), screenshotDir_(std::move(screenshotDir)) {}

  static constexpr int kScriptError = 2;

  // 0 when every line ran (or quit was reached), kScriptError otherwise.
  int runText(const std::string& text);
  int runFile(const std::string& path);
  const std::string& lastError() const { return error_; }

 private:
  bool runLine(const std::string& line, int number);
  bool fail(int number, const std::string& message);
  bool pushNotice(const std::string& path, int number);

  HostDriver& driver_;
  std::string screenshotDir_;
  std::string error_;
};

}  // namespace kes
