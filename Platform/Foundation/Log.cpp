/*
 * Sends each line through one mutex-guarded point, which hands it to the installed sink or, with
 * none set, to standard error. Formatted, error and trace lines are first built as text and then
 * take that same path, so lines from several threads do not interleave. The debug flag is a
 * relaxed atomic, read without the mutex.
 */
#include "Platform/Foundation/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace kes {

namespace {
std::mutex& logMutex() {
  static std::mutex m;
  return m;
}
Log::Sink& currentSink() {
  static Log::Sink sink;
  return sink;
}
bool debugFromEnvironment() {
  const char* level = std::getenv("KES_LOG_LEVEL");
  return level && std::strcmp(level, "debug") == 0;
}
}  // namespace

std::atomic<bool> Log::debug_{debugFromEnvironment()};

void Log::setLevel(Level level) { debug_.store(level == Level::Debug, std::memory_order_relaxed); }

Log::Level Log::level() { return debugEnabled() ? Level::Debug : Level::Info; }

// The sink runs with the mutex held, so it must not log or call setSink() itself: std::mutex is
// not recursive.
void Log::line(const std::string& text) {
  std::lock_guard<std::mutex> lock(logMutex());
  if (currentSink()) {
    currentSink()(text);
    return;
  }
  std::fprintf(stderr, "%s\n", text.c_str());
}

void Log::format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  // A va_list is spent by one pass, so measuring uses a copy and writing the original.
  va_copy(copy, args);
  int size = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::vector<char> buffer(size > 0 ? size + 1 : 1);
  std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
  va_end(args);
  line(buffer.data());
}

void Log::errorAt(const char* function, int lineNumber) {
  format("Error occurs at: %s %d", function, lineNumber);
}

// A trace says only that a function ran: a debug line.
void Log::traceAt(const char* function, int lineNumber) {
  if (debugEnabled()) format("%s is called. line is %d", function, lineNumber);
}

Log::Sink Log::setSink(Sink sink) {
  std::lock_guard<std::mutex> lock(logMutex());
  Sink old = currentSink();
  currentSink() = std::move(sink);
  return old;
}

}  // namespace kes
