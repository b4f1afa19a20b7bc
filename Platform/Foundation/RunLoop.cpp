/*
 * Runs posted work and timers on one owning thread. Other threads hand work over through a queue
 * guarded by the mutex, while the timer list has no lock and belongs to the loop's thread. A turn
 * drains the queue and then fires due timers; the run functions repeat turns and sleep between
 * them. Time comes from the active clock, real or virtual, and on a virtual one advance() and
 * runUntil() move time to the next timer instead of sleeping through it.
 */
#include "Platform/Foundation/RunLoop.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kes {

namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
}

RunLoop& RunLoop::main() {
  static RunLoop* loop = new RunLoop();   // never freed: workers may post late
  return *loop;
}

bool RunLoop::isMainThread() { return main().isCurrentThread(); }

RunLoop::RunLoop() : owner_(std::this_thread::get_id()) {}
RunLoop::~RunLoop() = default;

// The owner is at first the thread that constructed the loop, which for main() is whichever called
// it first.
void RunLoop::bindToCurrentThread() {
  std::lock_guard<std::mutex> lock(mutex_);
  owner_ = std::this_thread::get_id();
}

bool RunLoop::isCurrentThread() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return owner_ == std::this_thread::get_id();
}

VirtualClock& RunLoop::useVirtualClock() {
  // The previous virtual clock is kept alive: a worker may still be reading it.
  static std::vector<std::unique_ptr<VirtualClock>> retired;
  if (virtual_) retired.push_back(std::move(virtual_));
  virtual_ = std::make_unique<VirtualClock>();
  active_ = virtual_.get();
  return *virtual_;
}

void RunLoop::useRealClock() { active_ = &real_; }

void RunLoop::post(std::function<void()> work) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(std::move(work));
  }
  wake_.notify_all();
  // The hook runs on the posting thread, outside the lock.
  if (auto hook = wakeHook_.load()) hook();
}

void RunLoop::setWakeHook(void (*hook)()) { wakeHook_ = hook; }

bool RunLoop::hasPostedWork() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !posted_.empty();
}

double RunLoop::secondsUntilNextTimer() const { return std::max(0.0, nextFireDate() - now()); }

void RunLoop::runOrPost(std::function<void()> work) {
  if (isCurrentThread()) {
    work();
  } else {
    post(std::move(work));
  }
}

std::shared_ptr<Timer> RunLoop::schedule(double seconds, bool repeats, std::function<void()> fire) {
  // Negative delays count as zero. An infinite one gives a timer that is never due.
  double interval = std::max(0.0, seconds);
  double fireAt = now() + interval;
  if (!std::isfinite(fireAt)) fireAt = kForever;
  auto timer = std::make_shared<Timer>(*this, fireAt, interval, repeats, std::move(fire));
  addTimer(timer);
  return timer;
}

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer) {
  timer->sequence_ = nextSequence_++;
  timers_.push_back(timer);
}

void RunLoop::removeTimer(Timer* timer) {
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [timer](const std::shared_ptr<Timer>& t) { return t.get() == timer; }),
                timers_.end());
}

// The earliest due timer wins, and equal times go by sequence number, so timers set for the same
// moment fire in the order they were scheduled.
std::shared_ptr<Timer> RunLoop::nextDueTimer(double at) {
  std::shared_ptr<Timer> best;
  for (auto& t : timers_) {
    if (t->fireAt_ > at) continue;
    if (!best || t->fireAt_ < best->fireAt_ ||
        (t->fireAt_ == best->fireAt_ && t->sequence_ < best->sequence_)) {
      best = t;
    }
  }
  return best;
}

double RunLoop::nextFireDate() const {
  double next = kForever;
  for (auto& t : timers_) next = std::min(next, t->fireAt_);
  return next;
}

bool RunLoop::drainPosted() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapping the queue out lets work run without the lock and post more; what it posts waits for
    // the next drain.
    batch.swap(posted_);
  }
  for (auto& work : batch) work();
  return !batch.empty();
}

bool RunLoop::runOnce() {
  bool ran = drainPosted();
  double at = now();
  // Fire what is due now; timers made by these callbacks wait for a later turn
  // unless they are already due and earlier than the rest.
  size_t guard = timers_.size() + 1;
  while (guard-- > 0) {
    auto timer = nextDueTimer(at);
    if (!timer) break;
    if (timer->repeats_) {
      double next = timer->fireAt_ + std::max(timer->interval_, 1e-6);
      // Missed firings collapse into one. With a fire date of 10, an interval of 2 and the time at
      // 15, 12 is already past, so the next is 17. The tiny minimum keeps a zero interval from
      // being due again in the same turn.
      if (next <= at) next = at + std::max(timer->interval_, 1e-6);
      timer->fireAt_ = next;
      timer->sequence_ = nextSequence_++;
    }
    timer->fire();
    ran = true;
  }
  return ran;
}

void RunLoop::waitForWork(double seconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Checked under the lock that post() and stop() take, so a wake-up cannot slip in between this
  // test and the wait.
  if (!posted_.empty() || stopped_) return;
  if (!std::isfinite(seconds)) seconds = 0.05;
  // A sleep lasts at most 50 ms and may end early, so callers loop and check again.
  seconds = std::clamp(seconds, 0.0, 0.05);
  wake_.wait_for(lock, std::chrono::duration<double>(seconds));
}

// On a virtual clock, steps from timer to timer so that each callback sees its own time. From 0
// with timers at 1 and 3, advancing by 2 fires the first at 1 and stops at 2.
void RunLoop::advance(double seconds) {
  if (!virtual_ || active_.load() != virtual_.get()) {
    runFor(seconds);
    return;
  }
  double target = now() + std::max(0.0, seconds);
  drainPosted();
  while (true) {
    drainPosted();
    double next = nextFireDate();
    if (next > target) break;
    if (next > now()) virtual_->setTo(next);
    runOnce();
  }
  // The maximum keeps time from going back if a callback has already moved the clock beyond the
  // target.
  virtual_->setTo(std::max(now(), target));
  runOnce();
}

bool RunLoop::runUntil(const std::function<bool()>& done, double limitSeconds) {
  const Clock* clock = active_.load();
  double deadline = clock->now() + limitSeconds;
  while (!done()) {
    if (active_.load() != clock) {
      // The clock was swapped under us: keep the time still allowed.
      double left = deadline - clock->now();
      clock = active_.load();
      deadline = clock->now() + std::max(0.0, left);
    }
    if (now() >= deadline) return done();
    bool ran = runOnce();
    if (ran || done()) continue;
    if (active_.load()->isVirtual()) {
      // Idle on a virtual clock: give workers a moment to post, then jump to
      // the next timer (or the deadline).
      waitForWork(0.002);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!posted_.empty()) continue;
      }
      double next = std::min(nextFireDate(), deadline);
      if (next > now()) virtual_->setTo(next);
    } else {
      waitForWork(std::min(nextFireDate(), deadline) - now());
    }
  }
  return true;
}

void RunLoop::runFor(double seconds) {
  double deadline = now() + seconds;
  runUntil([&] { return now() >= deadline; }, seconds);
  runOnce();
}

void RunLoop::run() {
  // Cleared on entry, so a stop() made before run() does not end it.
  stopped_ = false;
  while (!stopped_) {
    if (runOnce()) continue;
    if (active_.load()->isVirtual()) {
      // run() does not move a virtual clock itself; it just waits for posted work.
      waitForWork(0.01);
    } else {
      waitForWork(nextFireDate() - now());
    }
  }
}

void RunLoop::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
  }
  wake_.notify_all();
}

void RunLoop::reset() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Dropping the work unrun also releases workers blocked in MainThreadCall, which then return
    // false.
    posted_.clear();
    stopped_ = false;
  }
  // The copy keeps the timers alive, and the iteration valid, while their callbacks are released.
  auto timers = timers_;
  timers_.clear();
  // A forgotten timer will not fire: it lets go of what its callback holds.
  for (auto& t : timers) {
    t->valid_ = false;
    t->fire_ = nullptr;
  }
}

size_t RunLoop::pendingTimerCount() const { return timers_.size(); }

}  // namespace kes
