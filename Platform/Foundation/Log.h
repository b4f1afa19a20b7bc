// The program's diagnostics: plain lines to standard error, from any thread.
// Tests can capture the lines with a sink.
//
// Lines have a level. Plain lines (line, format and errorAt) are always
// written; debug lines (traceAt, the models' property names as they are
// cleared, ...) only when the level is Debug, which $KES_LOG_LEVEL=debug sets
// at start. A debug line the level leaves out costs one atomic load: callers
// test debugEnabled() before they build it.
#pragma once

#include <atomic>
#include <functional>
#include <string>

namespace kes {

class Log {
 public:
  enum class Level { Info = 0, Debug = 1 };
  static void setLevel(Level level);
  static Level level();
  static bool debugEnabled() { return debug_.load(std::memory_order_relaxed); }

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

 private:
  static std::atomic<bool> debug_;
};

}  // namespace kes

#define KES_LOG_ERROR() ::kes::Log::errorAt(__func__, __LINE__)
#define KES_LOG_TRACE() ::kes::Log::traceAt(__func__, __LINE__)
