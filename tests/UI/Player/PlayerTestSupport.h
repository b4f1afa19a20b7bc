// Playback tests on the virtual clock with a recording movie player in place
// of libmpv's: it records what it was asked and posts its notifications
// only when the test says so, like a player whose events arrive later.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/Player/DBServicePlayHistory.h"
#include "Classes/UI/Player/MoviePlayerView.h"
#include "Classes/UI/Player/PlayManagerBase.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Media/MoviePlayer.h"
#include "Platform/Media/SystemVolume.h"
#include "Platform/UIKit/Application.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/NetworkState.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/WindowTest.h"

namespace playertest {

using namespace kes;

// The tests' player plays nothing: calls from the code under test are stored, and the test answers
// by changing a value and posting the matching notification. PlayerTest plugs it in through
// MoviePlayerView's maker, so each start adds another player to its list, and player() is the
// newest. A usual run is a start, then loaded, a position, and setPlaybackState, which is what
// playingView does in one go. RecordingManager takes the manager's place when a view is tested
// alone, and WindowDelegate gives the application the test's window. Notifications go through the
// shared centre, so the fixture resets it before and after each test.
class RecordingPlayer : public MoviePlayer, public std::enable_shared_from_this<RecordingPlayer> {
 public:
  std::shared_ptr<View> playerView() const override { return view_; }
  void setContentURL(const std::string& url) override { url_ = url; }
  void setInitialPlaybackTime(double seconds) override { initialTime = seconds; }
  void setShouldAutoplay(bool autoplay) override { autoplay_ = autoplay; }
  void prepareToPlay() override { calls.push_back("prepare"); }
  void play() override { calls.push_back("play"); }
  void pause() override { calls.push_back("pause"); }
  void stop() override {
    // Every call is recorded, but only the first one posts the finish. The flag is set before the
    // post, so a listener that answers by calling stop again does not start a second round.
    calls.push_back("stop");
    if (stopped_) return;
    stopped_ = true;
    finish(MovieFinishReason::UserExited);
  }
  double currentPlaybackTime() const override { return position; }
  // A seek is only noted: currentPlaybackTime keeps returning the old position until the test sets
  // a new one.
  void setCurrentPlaybackTime(double seconds) override { seeks.push_back(seconds); }
  double duration() const override { return duration_; }
  double playableDuration() const override { return playable; }
  int loadState() const override { return loadState_; }
  MoviePlaybackState playbackState() const override { return playbackState_; }
  std::string accessLogServerAddress() const override { return "127.0.0.1"; }

  // What the test makes the player report.
  void loaded(double duration) {
    // The duration is stored before the post, so a listener that asks for it while handling the
    // notification gets the new value. The load state follows last, with both flags set.
    duration_ = duration;
    post(MovieDurationAvailableNotification);
    setLoadState(MovieLoadStatePlayable | MovieLoadStatePlaythroughOK);
  }
  void setLoadState(int state) {
    // Here too the value changes first and the news goes out second.
    loadState_ = state;
    post(MoviePlayerLoadStateDidChangeNotification);
  }
  void setPlaybackState(MoviePlaybackState state) {
    playbackState_ = state;
    post(MoviePlayerPlaybackStateDidChangeNotification);
  }
  void finish(MovieFinishReason reason) {
    // The reason travels as a plain int in the user info, and the object tells listeners which
    // player has ended.
    NotificationCenter::defaultCenter().post(MoviePlayerPlaybackDidFinishNotification, asObject(),
                                             Json{{MoviePlayerPlaybackDidFinishReasonUserInfoKey, int(reason)}});
  }
  bool asked(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
  const std::string& url() const { return url_; }

  // NaN stands for a player that has no time yet, so code that saves or shows the position meets
  // this case unless a test sets one.
  double position = std::numeric_limits<double>::quiet_NaN();
  double playable = 0;
  // 0 is a real start position, so -1 marks that none was ever set.
  double initialTime = -1;
  std::vector<std::string> calls;
  std::vector<double> seeks;

 private:
  // The cast to MoviePlayer comes before the type is erased: with two base classes the address may
  // depend on the type, and a listener can only compare or cast back from the type it knows. It
  // also needs the player to be owned by a shared_ptr, as the maker's make_shared sees to.
  std::shared_ptr<void> asObject() { return std::static_pointer_cast<MoviePlayer>(shared_from_this()); }
  void post(const char* name) { NotificationCenter::defaultCenter().post(name, asObject()); }

  // One view for the player's whole life, so repeated calls of playerView return the same object.
  std::shared_ptr<View> view_ = std::make_shared<View>();
  std::string url_;
  bool autoplay_ = true;
  bool stopped_ = false;
  double duration_ = 0;
  int loadState_ = 0;
  MoviePlaybackState playbackState_ = MoviePlaybackState::Stopped;
};

// What a player view asks of its manager.
struct RecordingManager : PlayManagerDelegate {
  int completes = 0;
  int finishes = 0;
  // Keeps each save in order, so a test can check how often and with which positions a view saved.
  std::vector<double> saved;
  void playComplete() override { ++completes; }
  void playFinish() override { ++finishes; }
  void savePlayPos(double seconds) override { saved.push_back(seconds); }
  std::optional<std::string> mediaTaskHashId() override { return "task-1"; }
  std::string mediaId() override { return "m1"; }
};

// The application around the test's window, so a player can be presented.
struct WindowDelegate : ApplicationDelegate {
  // Not owned: the window belongs to the test fixture, so the application has to go before the
  // window does.
  Window* shown = nullptr;
  Window* window() const override { return shown; }
};

class PlayerTest : public kes::testing::WindowTest {
 protected:
  // The base comes first because it makes the window that the delegate points to. After that the
  // shared state is brought to a known start: no listeners, a reset volume, a reachable network, a
  // reopened history and an empty call list.
  void SetUp() override {
    WindowTest::SetUp();
    auto delegate = std::make_shared<WindowDelegate>();
    delegate->shown = window.get();
    application = std::make_unique<Application>(delegate);
    NotificationCenter::defaultCenter().reset();
    SystemVolume::shared().resetForTesting();
    test::setNetworkReachable(true);
    test::fixture();   // every server role on loopback: the players' reports go there, not out
    DBServicePlayHistory::sharedInstance().reinitialize();
    PlayManagerBase::clearRecordedCalls();
    // The maker captures this fixture, so it must not stay installed once the test is over.
    // Keeping the players in a list lets a test still question one that has been replaced.
    MoviePlayerView::setPlayerMaker([this] {
      auto player = std::make_shared<RecordingPlayer>();
      players.push_back(player);
      return player;
    });
  }
  void TearDown() override {
    // The maker goes first so that no later start can reach into a finished fixture, and the
    // application is destroyed before the base takes down the window it refers to.
    MoviePlayerView::setPlayerMaker(nullptr);
    NotificationCenter::defaultCenter().reset();
    application.reset();
    WindowTest::TearDown();
  }
  // The list must not be empty: back() is undefined before a first successful start.
  RecordingPlayer& player() { return *players.back(); }

  // A player view in the window playing a remote movie, loaded and playing.
  std::shared_ptr<MoviePlayerView> playingView(double duration, double begin = 0, int format = PlayMovieOnDemand) {
    auto view = MoviePlayerView::create();
    screen().addSubview(view);
    // The manager is registered before the start, so whatever the view asks of it during the start
    // is already answered.
    view->registerManager(&manager);
    view->startPlay(PlayData::playDataWithType(
        PlayDataMovie, PlayMovieData::playMovieDataWithSrcPath("http://127.0.0.1:9/m.m3u8", begin, true, format,
                                                                PlayMovieRemote)));
    // Valid only now, because startPlay is what creates the player. The position is set before
    // Playing is posted, so listeners never see NaN during play.
    player().loaded(duration);
    player().position = begin;
    player().setPlaybackState(MoviePlaybackState::Playing);
    drain();
    return view;
  }

  // Episodes are numbered from 1 but looked up from 0: title("s1", 3, "tv") gives taskAt(1) the
  // hash id "s1-2" and the address ending in /s1-2.m3u8. With 0 episodes the list exists but is
  // empty.
  static std::shared_ptr<MediaPageEntity> title(const std::string& id, int episodes, const std::string& mtype) {
    auto media = std::make_shared<MediaPageEntity>();
    media->mid = media->mediaid = id;
    media->mtype = mtype;
    media->name = "Title " + id;
    media->tasksInfo = std::make_shared<MediaPageMultiTasksEntity>();
    for (int n = 1; n <= episodes; ++n) {
      auto task = std::make_shared<MediaPageTaskBaseInfoEntity>();
      task->mid = id;
      task->hashid = id + "-" + std::to_string(n);
      task->taskname = std::to_string(n);
      task->medianame = media->name;
      task->purl = "http://127.0.0.1:9/" + task->hashid + ".m3u8";
      media->tasksInfo->ksps.push_back(task);
    }
    return media;
  }

  // As a member it is there before SetUp runs and is removed only after TearDown has finished.
  test::TemporaryHome home;
  std::unique_ptr<Application> application;
  RecordingManager manager;
  std::vector<std::shared_ptr<RecordingPlayer>> players;
};

}  // namespace playertest
