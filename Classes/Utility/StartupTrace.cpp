/*
 * Writes the start-up marks to standard error, each at most once per run. The load time is taken
 * by a static initialiser and held until the launch picture's fade ends, when both are printed
 * together.
 */
#include "Classes/Utility/StartupTrace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

// The variable is looked up once, on the first call; its presence alone counts, whatever its
// value.
bool tracing() {
  static const bool on = std::getenv("KES_STARTUP_TRACE") != nullptr;
  return on;
}

double monotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Skips the six characters of "VmRSS:" and turns kB into MB: 51200 kB gives 50.0. Without such a
// line the result is 0.
double residentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

// Read while the program is loaded, before main() runs.
const double processStarted = monotonicSeconds();

}  // namespace

void StartupTrace::launchPictureFaded() {
  static bool done = false;
  if (!tracing() || done) return;
  done = true;
  std::fprintf(stderr, "startup: started %.6f\n", processStarted);
  std::fprintf(stderr, "startup: fade-ended %.6f\n", monotonicSeconds());
}

void StartupTrace::firstChannelPageLaidOut() {
  static bool done = false;
  if (!tracing() || done) return;
  done = true;
  std::fprintf(stderr, "startup: first-page %.6f rss %.1f\n", monotonicSeconds(), residentMegabytes());
}
