// The program's diagnostics: plain lines to standard error, from any thread.
// Tests can capture the lines with a sink.
#pragma once

#include <functional>
#include <string>

namespace kes {

class Log {
 public:
  static void line(const std::string& text);
  // printf-style; the format is always ours, never text from outside.
  static void format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  // "Error occurs at: %s %d"
  static void errorAt(const char* function, int line);
  // "%s is called. line is %d"
  static void traceAt(const char* function, int line);

  using Sink = std::function<void(const std::string&)>;
  // Replaces the sink (nullptr restores standard error); returns the old one.
  static Sink setSink(Sink sink);
};

}  // namespace kes

#define KES_LOG_ERROR() ::kes::Log::errorAt(__func__, __LINE__)
#define KES_LOG_TRACE() ::kes::Log::traceAt(__func__, __LINE__)
