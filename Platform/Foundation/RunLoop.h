// Timers and posted work for one thread's run loop. Everything the views and
// the reply handlers do runs on the main loop; other threads only post() into
// it. A RunLoop runs on the real clock or on a VirtualClock that a test
// advances, so delays are exact and tests never sleep.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Timer.h"

namespace kes {

class RunLoop {
 public:
  // The main loop belongs to the thread that first calls main() (or that calls
  // bindToCurrentThread() later, as tests do).
  static RunLoop& main();
  static bool isMainThread();

  RunLoop();
  ~RunLoop();
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  void bindToCurrentThread();
  bool isCurrentThread() const;

  // Clock: real by default. useVirtualClock() swaps in a fresh virtual clock.
  const Clock& clock() const { return *active_.load(); }
  double now() const { return active_.load()->now(); }
  VirtualClock* virtualClock() { return virtual_.get(); }
  VirtualClock& useVirtualClock();
  void useRealClock();

  void post(std::function<void()> work);   // from any thread; runs on a later turn
  // Runs work now when called on the loop's thread, else posts it.
  void runOrPost(std::function<void()> work);

  std::shared_ptr<Timer> schedule(double seconds, bool repeats, std::function<void()> fire);

  // A host that sleeps in a wait of its own (the window's event queue) is
  // told of every post, from any thread, so it wakes to run the work. The
  // hook must be cheap and safe on any thread; nullptr removes it.
  void setWakeHook(void (*hook)());
  bool hasPostedWork() const;
  // Seconds of the loop's clock until the earliest timer is due: 0 when one
  // is due, +inf when there is none.
  double secondsUntilNextTimer() const;

  // One turn: posted work queued before the turn, then every due timer.
  // Returns true if anything ran.
  bool runOnce();
  // Runs turns until done() is true or limitSeconds of the loop's clock have
  // passed (on the virtual clock the clock jumps to the next timer when idle).
  // Returns done().
  bool runUntil(const std::function<bool()>& done, double limitSeconds);
  void runFor(double seconds);
  // Virtual clock only: moves time forward, firing every timer that falls due
  // (timers scheduled by timers included) in order of their fire dates, and
  // the posted work between them.
  void advance(double seconds);
  // Runs until stop() is called.
  void run();
  void stop();
  bool isStopped() const { return stopped_; }

  // Drops every timer and queued work (for tests that reset state).
  void reset();
  size_t pendingTimerCount() const;

 private:
  friend class Timer;
  void addTimer(const std::shared_ptr<Timer>& timer);
  void removeTimer(Timer* timer);
  std::shared_ptr<Timer> nextDueTimer(double now);
  double nextFireDate() const;   // +inf when none
  bool drainPosted();
  void waitForWork(double seconds);

  RealClock real_;
  std::unique_ptr<VirtualClock> virtual_;
  std::atomic<const Clock*> active_{&real_};   // read by workers through Date::now()
  std::thread::id owner_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> posted_;
  std::vector<std::shared_ptr<Timer>> timers_;
  unsigned long long nextSequence_ = 0;
  std::atomic<bool> stopped_{false};
  std::atomic<void (*)()> wakeHook_{nullptr};
};

}  // namespace kes
