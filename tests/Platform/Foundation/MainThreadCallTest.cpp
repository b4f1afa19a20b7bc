/*
 * Checks how a worker thread hands work to the main thread and waits for the answer. The test
 * thread plays the main thread: it starts a worker with std::async, then turns the loop, or drops
 * its queue, until the worker returns. Both endings must release the worker.
 */
#include "Platform/Foundation/MainThreadCall.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "Platform/Foundation/RunLoop.h"

namespace kes {
namespace {

struct MainThreadCallTest : ::testing::Test {
  void SetUp() override {
    // MainThreadCall goes through the process-wide loop, so each test first claims it for its own
    // thread and clears old work.
    RunLoop::main().bindToCurrentThread();
    RunLoop::main().reset();
    RunLoop::main().useRealClock();
  }
  // Turns the main loop (or keeps dropping its work) until the worker is back.
  template <typename T>
  bool serveUntil(std::future<T>& worker, bool drop = false) {
    // The deadline ends the serving loop if an answer never comes.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (worker.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
      if (std::chrono::steady_clock::now() > end) return false;
      // Dropping is repeated because the worker may not have queued its work at the first reset.
      if (drop) RunLoop::main().reset();
      else RunLoop::main().runOnce();
    }
    return true;
  }
};

TEST_F(MainThreadCallTest, AWorkerWaitsForTheMainLoopsAnswer) {
  std::atomic<bool> onMain{false};
  auto worker = std::async(std::launch::async, [&] {
    return MainThreadCall::call<int>([&] {
      onMain = RunLoop::isMainThread();
      return 42;
    });
  });
  ASSERT_TRUE(serveUntil(worker));
  EXPECT_EQ(worker.get(), 42);
  EXPECT_TRUE(onMain);

  // Queuing here would deadlock, as this thread would wait for a loop that only it can turn.
  int ranHere = 0;
  EXPECT_TRUE(MainThreadCall::performAndWait([&] { ++ranHere; }));   // on the main thread: at once
  EXPECT_EQ(ranHere, 1);
}

TEST_F(MainThreadCallTest, WorkTheLoopDropsFreesTheWorker) {
  std::atomic<bool> ran{false};
  auto worker = std::async(std::launch::async, [&] { return MainThreadCall::performAndWait([&] { ran = true; }); });
  ASSERT_TRUE(serveUntil(worker, /*drop=*/true));
  // False tells the caller that the work was dropped and did not run.
  EXPECT_FALSE(worker.get());
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace kes
