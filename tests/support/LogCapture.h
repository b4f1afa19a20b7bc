// Collects the log lines written anywhere in the process for as long as it
// lives, then puts the previous sink back. Lines may come from any thread.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "Platform/Foundation/Log.h"

namespace kes::test {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // How many lines hold `part`.
  int count(const std::string& part);
  bool contains(const std::string& part) { return count(part) > 0; }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
  Log::Sink previous_;
};

}  // namespace kes::test
