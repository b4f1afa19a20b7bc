/*
 * Polls a network monitor by hand against forced reachability results and checks three outputs:
 * the stored state, the calls to its delegate and the prompts it writes to the log. The fixture
 * binds the main run loop to the test thread on a virtual clock, so work handed to that loop runs
 * only when a test turns it. A typical test therefore forces a status, polls, and turns the loop
 * before it reads the prompts. The last test needs no fixture and maps states to report codes.
 */
#include "Classes/Utility/CurrentNetType.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Application.h"

using kes::Reachability;
using kes::RunLoop;

namespace {
constexpr const char* kFirstHost = "probe-one.test";
constexpr const char* kSecondHost = "probe-two.test";

class RecordingDelegate : public DownloadNetTypeDelegate {
 public:
  void onReachabilityChanged(std::shared_ptr<Reachability> reachability) override {
    std::lock_guard<std::mutex> lock(mutex);
    // The status is read during the call. A null pointer, which an offline poll passes, is kept as
    // -1 so that the call itself still counts.
    statuses.push_back(reachability ? reachability->currentReachabilityStatus() : -1);
    threads.push_back(std::this_thread::get_id());
  }
  std::mutex mutex;
  std::vector<int> statuses;   // -1 for "no probe"
  std::vector<std::thread::id> threads;
};

class CurrentNetTypeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().bindToCurrentThread();
    RunLoop::main().useVirtualClock();
    Reachability::clearForcedStatuses();
    Reachability::setProbeHosts(kFirstHost, kSecondHost);
    // rfind with position 0 can match only at the start of the line, so this keeps lines that
    // begin with KesPrompt. The lock is needed because a poll may log from another thread.
    oldSink_ = kes::Log::setSink([this](const std::string& line) {
      if (line.rfind("KesPrompt", 0) != 0) return;
      std::lock_guard<std::mutex> lock(promptMutex_);
      prompts_.push_back(line);
    });
    monitor.setDelegateDown(delegate);
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to go before the fixture is destroyed; a later log
    // line would otherwise write into a dead object.
    kes::Log::setSink(oldSink_);
    Reachability::clearForcedStatuses();
    RunLoop::main().reset();
  }

  // Does not turn the main loop, so it shows what was prompted before the loop had a chance to
  // run.
  std::vector<std::string> promptsSoFar() {
    std::lock_guard<std::mutex> lock(promptMutex_);
    return prompts_;
  }

  // Lets the main loop run what the poll handed it, within a bound.
  std::vector<std::string> promptsAfterMainLoopTurn() {
    RunLoop::main().runFor(0.1);
    std::lock_guard<std::mutex> lock(promptMutex_);
    return prompts_;
  }

  CurrentNetType monitor{CurrentNetType::WithoutPollingThread{}};
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();

 private:
  kes::Log::Sink oldSink_;
  std::mutex promptMutex_;
  std::vector<std::string> prompts_;
};

class ForegroundApp : public kes::ApplicationDelegate {};
}  // namespace

TEST_F(CurrentNetTypeTest, AnOfflineLaunchIsNoticedOnTheFirstPoll) {
  Reachability::setForcedStatus(Reachability::NotReachable);
  ASSERT_EQ(monitor.netStatus(), 2u);   // WiFi until the first poll says otherwise
  monitor.pollOnce();
  EXPECT_EQ(monitor.netStatus(), 0u);
  EXPECT_EQ(monitor.hostReachablity(), nullptr);
  EXPECT_EQ(delegate->statuses, std::vector<int>{-1});
  EXPECT_EQ(promptsAfterMainLoopTurn(), std::vector<std::string>{"KesPrompt show 2"});

  monitor.pollOnce();   // still offline: nothing new
  EXPECT_EQ(delegate->statuses.size(), 1u);
  EXPECT_EQ(promptsAfterMainLoopTurn().size(), 1u);
}

// The state still changes to 0 in the background; only the prompt is left out.
TEST_F(CurrentNetTypeTest, NoNetworkPromptIsLeftOutInTheBackground) {
  kes::Application application(std::make_shared<ForegroundApp>());
  application.launch();
  application.enterBackground();
  Reachability::setForcedStatus(Reachability::NotReachable);
  monitor.pollOnce();
  EXPECT_EQ(monitor.netStatus(), 0u);
  EXPECT_TRUE(promptsAfterMainLoopTurn().empty());
}

TEST_F(CurrentNetTypeTest, WifiToCellularPromptsOnceAndBackToWifiIsQuiet) {
  // The monitor starts at state 2, so this first poll finds no change and the delegate hears
  // nothing.
  Reachability::setForcedStatus(Reachability::ReachableViaOther);
  monitor.pollOnce();
  EXPECT_EQ(monitor.netStatus(), 2u);
  EXPECT_TRUE(delegate->statuses.empty());

  Reachability::setForcedStatus(Reachability::ReachableViaCellular);
  monitor.pollOnce();
  monitor.pollOnce();
  EXPECT_EQ(monitor.netStatus(), 1u);
  EXPECT_EQ(promptsAfterMainLoopTurn(), std::vector<std::string>{"KesPrompt show 5"});

  Reachability::setForcedStatus(Reachability::ReachableViaOther);
  monitor.pollOnce();
  EXPECT_EQ(monitor.netStatus(), 2u);
  EXPECT_EQ(promptsAfterMainLoopTurn().size(), 1u);
  // One call per change: 1 for the move to cellular, 2 for the return. The repeated cellular poll
  // adds none.
  EXPECT_EQ(delegate->statuses, (std::vector<int>{1, 2}));
}

TEST_F(CurrentNetTypeTest, WhenTheFirstHostIsDownTheSecondHostDecides) {
  Reachability::setForcedStatus(Reachability::ReachableViaOther);
  // A status forced for one host overrides the general one. The result is 1 from the second host,
  // not the 2 that the general status would give.
  Reachability::setForcedHostStatus(kFirstHost, Reachability::NotReachable);
  Reachability::setForcedHostStatus(kSecondHost, Reachability::ReachableViaCellular);
  monitor.pollOnce();
  ASSERT_NE(monitor.hostReachablity(), nullptr);
  EXPECT_EQ(monitor.hostReachablity()->hostName(), kSecondHost);
  EXPECT_EQ(monitor.netStatus(), 1u);
}

TEST_F(CurrentNetTypeTest, APollOnItsOwnThreadCarriesThePromptToTheMainThread) {
  Reachability::setForcedStatus(Reachability::NotReachable);
  std::thread poller([this] { monitor.pollOnce(); });
  // The id has to be taken before join, after which get_id no longer names the thread.
  std::thread::id pollerId = poller.get_id();
  poller.join();
  EXPECT_EQ(monitor.netStatus(), 0u);
  ASSERT_EQ(delegate->threads.size(), 1u);
  EXPECT_EQ(delegate->threads[0], pollerId);   // the delegate is told on the polling thread
  EXPECT_TRUE(promptsSoFar().empty());          // the prompt waits for the main loop
  EXPECT_EQ(promptsAfterMainLoopTurn(), std::vector<std::string>{"KesPrompt show 2"});
}

TEST(CurrentNetType, ReportCodeOfEachState) {
  struct Case { unsigned state; int code; };
  // States 1 and 2 report as 2 and 1, the other way round. A value outside the known states, such
  // as 99, reports the same code as state 3.
  const Case cases[] = {{0, -1}, {1, 2}, {2, 1}, {3, 3}, {99, 3}};
  for (const auto& c : cases) EXPECT_EQ(CurrentNetType::netTypeForState(c.state), c.code) << c.state;
}
