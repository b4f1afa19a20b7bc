// Player tests run on the main loop with the real clock (libmpv plays in
// real time); every wait has a generous bound after which the test fails
// instead of hanging, and no assertion measures time. A recorder keeps what
// one player's notifications said, in order.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Media/MoviePlayerController.h"
#include "Platform/Media/SystemVolume.h"

namespace kes::testing {

inline constexpr double kWatchdogSeconds = 90;

class MediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().bindToCurrentThread();
    RunLoop::main().reset();
    RunLoop::main().useRealClock();
    NotificationCenter::defaultCenter().reset();
    SystemVolume::shared().resetForTesting();
  }
  void TearDown() override {
    RunLoop::main().reset();
    NotificationCenter::defaultCenter().reset();
  }
  bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, kWatchdogSeconds); }
};

// Observes the four player notifications, from one player only (or from
// every player when made with nullptr).
struct PlayerRecorder {
  explicit PlayerRecorder(const std::shared_ptr<MoviePlayerController>& player) {
    auto& center = NotificationCenter::defaultCenter();
    std::shared_ptr<void> object = std::static_pointer_cast<MoviePlayer>(player);
    center.addObserver(owner, MoviePlayerLoadStateDidChangeNotification, [this](const Notification& n) {
      loadStates.push_back(static_cast<MoviePlayer*>(n.object.get())->loadState());
    }, object);
    center.addObserver(owner, MoviePlayerPlaybackStateDidChangeNotification, [this](const Notification& n) {
      playbackStates.push_back(int(static_cast<MoviePlayer*>(n.object.get())->playbackState()));
    }, object);
    center.addObserver(owner, MovieDurationAvailableNotification, [this](const Notification&) { ++durations; }, object);
    center.addObserver(owner, MoviePlayerPlaybackDidFinishNotification, [this](const Notification& n) {
      finishes.push_back(n.userInfo.value(MoviePlayerPlaybackDidFinishReasonUserInfoKey, -1));
    }, object);
  }
  int count() const { return int(loadStates.size() + playbackStates.size() + finishes.size()) + durations; }
  bool sawLoadState(int state) const {
    return std::find(loadStates.begin(), loadStates.end(), state) != loadStates.end();
  }

  std::shared_ptr<int> owner = std::make_shared<int>(0);
  std::vector<int> loadStates;
  std::vector<int> playbackStates;
  std::vector<int> finishes;
  int durations = 0;
};

}  // namespace kes::testing
