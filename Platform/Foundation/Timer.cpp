#include "Platform/Foundation/Timer.h"

#include "Platform/Foundation/RunLoop.h"

namespace kes {

Timer::Timer(RunLoop& loop, double fireAt, double interval, bool repeats, std::function<void()> fire)
    : loop_(loop), fireAt_(fireAt), interval_(interval), repeats_(repeats), fire_(std::move(fire)) {}

// The callback goes with the timer's last chance to fire: whatever it holds
// (often the object that holds this timer) is let go at once.
void Timer::invalidate() {
  if (!valid_) return;
  valid_ = false;
  fire_ = nullptr;
  loop_.removeTimer(this);
}

void Timer::setFireDate(double fireAt) { fireAt_ = fireAt; }

void Timer::fire() {
  if (!valid_) return;
  auto keepAlive = shared_from_this();
  auto work = fire_;   // the callback may invalidate and drop this timer
  if (!repeats_) invalidate();
  if (work) work();
}

}  // namespace kes
