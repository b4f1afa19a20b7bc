#include "Platform/Foundation/Clock.h"

namespace kes {

double RealClock::now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

WallTime RealClock::wallNow() const { return std::chrono::system_clock::now(); }

VirtualClock::VirtualClock() : origin_(std::chrono::system_clock::now()) {}

WallTime VirtualClock::wallNow() const {
  // Rounded, not truncated: sums of advances such as 0.5 + 0.5 land a hair
  // below the whole second, which would show the second before it.
  auto offset = std::chrono::round<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(seconds_.load()));
  return origin_ + offset;
}

void VirtualClock::advanceBy(double seconds) {
  if (seconds > 0) seconds_.store(seconds_.load() + seconds);
}

}  // namespace kes
