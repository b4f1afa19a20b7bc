/*
 * Checks timers, posted work and waiting on RunLoop. The fixture binds a fresh loop to the test
 * thread and switches it to a virtual clock, so advance() moves time and fires due timers without
 * sleeping. Work from another thread enters through post(), and runUntil() turns the loop until a
 * condition holds or its limit passes. The last test leaves the clock alone to cover real time.
 */
#include "Platform/Foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using kes::RunLoop;

namespace {
class RunLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loop.bindToCurrentThread();
    loop.useVirtualClock();
  }
  RunLoop loop;
};
}  // namespace

TEST_F(RunLoopTest, TimersFireInDueOrderIncludingOnesScheduledByTimers) {
  std::vector<std::string> fired;
  loop.schedule(2.0, false, [&] { fired.push_back("b@2"); });
  loop.schedule(0.5, false, [&] {
    fired.push_back("a@0.5");
    // The delay counts from the moment the outer timer fires, not from the end of the advance: 0.5
    // + 0.5 = 1.0, so it is still due within the same advance(1.0).
    loop.schedule(0.5, false, [&] { fired.push_back("nested@1"); });
    loop.schedule(5.0, false, [&] { fired.push_back("late@5.5"); });
  });
  loop.advance(1.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"a@0.5", "nested@1"}));
  loop.advance(1.0);
  EXPECT_EQ(fired.back(), "b@2");
  EXPECT_DOUBLE_EQ(loop.now(), 2.0);
  // Time reaches 5.4, just short of the timer due at 0.5 + 5.0 = 5.5, so the count stays at three.
  // The next 0.1 makes it fire.
  loop.advance(3.4);
  EXPECT_EQ(fired.size(), 3u);
  loop.advance(0.1);
  EXPECT_EQ(fired.back(), "late@5.5");
}

TEST_F(RunLoopTest, EqualFireDatesKeepSchedulingOrder) {
  std::string order;
  loop.schedule(1.0, false, [&] { order += "1"; });
  loop.schedule(1.0, false, [&] { order += "2"; });
  loop.schedule(1.0, false, [&] { order += "3"; });
  loop.advance(1.0);
  EXPECT_EQ(order, "123");
}

TEST_F(RunLoopTest, RepeatingTimerInvalidatedFromItsOwnCallback) {
  int count = 0;
  // Declared before scheduling because the callback reaches the timer through this variable, which
  // is filled by the time the loop advances.
  std::shared_ptr<kes::Timer> timer;
  timer = loop.schedule(1.0, true, [&] {
    // The third firing comes at 3 seconds; the remaining seven of the advance must add nothing.
    if (++count == 3) timer->invalidate();
  });
  loop.advance(10.0);
  EXPECT_EQ(count, 3);
  EXPECT_FALSE(timer->isValid());
  EXPECT_EQ(loop.pendingTimerCount(), 0u);
}

TEST_F(RunLoopTest, InvalidatedTimerNeverFiresAndHugeDelaysDoNotOverflow) {
  bool fired = false;
  auto t = loop.schedule(0.1, false, [&] { fired = true; });
  t->invalidate();
  // About 68 years. If the fire date overflowed, it would lie in the past and the timer would fire
  // at once.
  auto forever = loop.schedule(2147483647.0, false, [&] { fired = true; });
  loop.advance(1000.0);
  EXPECT_FALSE(fired);
  EXPECT_TRUE(forever->isValid());
}

// An owner that keeps its timer while the timer's callback keeps the owner:
// once the timer cannot fire again the pair must come apart.
TEST_F(RunLoopTest, TimerThatCannotFireAgainLetsGoOfItsCallback) {
  struct Owner {
    std::shared_ptr<kes::Timer> timer;
  };
  struct Case {
    const char* how;
    std::function<void(RunLoop&, Owner&)> end;
  };
  const Case cases[] = {
      {"invalidated", [](RunLoop&, Owner& o) { o.timer->invalidate(); }},
      {"fired once", [](RunLoop& l, Owner&) { l.advance(2.0); }},
      {"dropped by a loop reset", [](RunLoop& l, Owner&) { l.reset(); }},
  };
  for (const auto& c : cases) {
    auto owner = std::make_shared<Owner>();
    // Closes a cycle: the owner holds the timer, the timer its callback, and the callback the
    // owner. Unless the callback is let go, the owner stays alive.
    owner->timer = loop.schedule(1.0, false, [owner] {});
    std::weak_ptr<Owner> watch = owner;
    c.end(loop, *owner);
    // Drops the test's own reference, so anything that still keeps the owner alive is the cycle.
    owner.reset();
    EXPECT_TRUE(watch.expired()) << c.how;
  }
}

TEST_F(RunLoopTest, PostFromWorkerThreadRunsOnTheLoopThread) {
  std::atomic<bool> ranOnLoop{false};
  auto loopThread = std::this_thread::get_id();
  std::thread worker([&] { loop.post([&] { ranOnLoop = std::this_thread::get_id() == loopThread; }); });
  // After the join the work is certainly queued, and it can run only once this thread turns the
  // loop.
  worker.join();
  EXPECT_TRUE(loop.runUntil([&] { return ranOnLoop.load(); }, 5.0));
}

TEST_F(RunLoopTest, RunUntilGivesUpAtItsLimitOnTheVirtualClock) {
  // The condition never holds, so the loop itself has to move virtual time to the limit; otherwise
  // this would hang.
  EXPECT_FALSE(loop.runUntil([] { return false; }, 3.0));
  EXPECT_GE(loop.now(), 3.0);
}

TEST(RunLoopRealClock, TimerFiresOnTheRealClock) {
  // Neither bound nor given a virtual clock here, so the timer runs on the loop's default, real
  // time.
  RunLoop loop;
  bool fired = false;
  loop.schedule(0.01, false, [&] { fired = true; });
  EXPECT_TRUE(loop.runUntil([&] { return fired; }, 5.0));
}
