// A one-shot or repeating timer of a run loop. Made by RunLoop::schedule();
// the run loop keeps it until it fires for the last time or is invalidated.
// Only the run loop's own thread touches a timer.
#pragma once

#include <functional>
#include <memory>

namespace kes {

class RunLoop;

class Timer : public std::enable_shared_from_this<Timer> {
 public:
  Timer(RunLoop& loop, double fireAt, double interval, bool repeats, std::function<void()> fire);

  void invalidate();
  bool isValid() const { return valid_; }
  bool repeats() const { return repeats_; }
  double interval() const { return interval_; }
  double fireDate() const { return fireAt_; }       // in the loop clock's seconds
  void setFireDate(double fireAt);                   // reschedules a valid timer
  void fire();                                       // fires now, as if due

 private:
  friend class RunLoop;
  RunLoop& loop_;
  double fireAt_;
  double interval_;
  bool repeats_;
  bool valid_ = true;
  unsigned long long sequence_ = 0;   // keeps equal fire dates in scheduling order
  std::function<void()> fire_;
};

}  // namespace kes
