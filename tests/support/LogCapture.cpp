/*
 * Installs a log sink that appends each line under a mutex, which count() takes too, and puts the
 * previous sink back on destruction.
 */
#include "tests/support/LogCapture.h"

namespace kes::test {

LogCapture::LogCapture() {
  previous_ = Log::setSink([this](const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(line);
  });
}

LogCapture::~LogCapture() { Log::setSink(previous_); }

int LogCapture::count(const std::string& part) {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (const auto& line : lines_) n += line.find(part) != std::string::npos;
  return n;
}

}  // namespace kes::test
