// Time sources for the run loop. The real clock follows the machine; the
// virtual clock stands still until a test (or a scripted run) advances it, so
// every delay in the program can be exercised without sleeping.
// Both give monotonic seconds for timers and a wall-clock time for dates.
#pragma once

#include <atomic>
#include <chrono>

namespace kes {

using WallTime = std::chrono::system_clock::time_point;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;          // monotonic seconds
  virtual WallTime wallNow() const = 0;    // calendar time
  virtual bool isVirtual() const { return false; }
};

class RealClock : public Clock {
 public:
  double now() const override;
  WallTime wallNow() const override;
};

// Starts at the real wall time of its creation; moves only by advanceBy().
class VirtualClock : public Clock {
 public:
  VirtualClock();
  double now() const override { return seconds_.load(); }
  WallTime wallNow() const override;
  bool isVirtual() const override { return true; }
  void advanceBy(double seconds);
  void setTo(double seconds) { seconds_.store(seconds); }

 private:
  std::atomic<double> seconds_{0.0};
  WallTime origin_;
};

}  // namespace kes
