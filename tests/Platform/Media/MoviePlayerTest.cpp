// The movie player against real streams on loopback: the fixture service's
// HLS episode, and sample movies made with ffmpeg served by our HTTP file
// server or read as files.
#include <cmath>

#include "tests/support/MediaSamples.h"
#include "MediaTestSupport.h"
#include "Platform/Net/HttpFileServer.h"
#include "tests/support/FixtureService.h"

namespace kes::testing {
namespace {

// Adds a file server over the sample movies to the media fixture, started afresh for each test, so
// players can stream from loopback.
class MoviePlayerTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    // Port 0 lets the system pick a free port, which served() reads back once the server has
    // started.
    server.setPort(0);
    server.setDocumentRoot(MediaSamples::shared().dir());
    std::string error;
    // A fatal failure in SetUp keeps the test body from running without a server.
    ASSERT_TRUE(server.start(error)) << error;
  }
  std::string served(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server.listeningPort()) + path;
  }
  // Makes a player but does not prepare it, so a test can attach its recorder first and miss no
  // notification. EXPECT is used because a fatal assertion cannot stand in a function that returns
  // a value; callers check the result for null themselves.
  std::shared_ptr<MoviePlayerController> player(const std::string& url, bool autoplay = true) {
    auto made = MoviePlayerController::create();
    EXPECT_TRUE(made);
    if (made) {
      made->setContentURL(url);
      made->setShouldAutoplay(autoplay);
    }
    return made;
  }

  HttpFileServer server;
};

TEST_F(MoviePlayerTest, HlsEpisodeFromTheFixtureServicePlaysToItsEndAroundASeek) {
  test::FixtureService fixture;
  fixture.start();
  auto movie = player(fixture.baseUrl() + "/hls/ep1/index.m3u8");
  ASSERT_TRUE(movie);
  PlayerRecorder seen(movie);
  EXPECT_EQ(movie->loadState(), MovieLoadStateUnknown);
  movie->prepareToPlay();
  // A finish also ends the wait, so a movie that fails to play is reported by the next assertion
  // instead of after the 90 second watchdog.
  ASSERT_TRUE(waitFor([&] { return seen.sawLoadState(3) || !seen.finishes.empty(); }));
  ASSERT_TRUE(seen.finishes.empty()) << "finished before it played";
  EXPECT_EQ(seen.loadStates.front(), MovieLoadStatePlayable);
  EXPECT_NEAR(movie->duration(), 10.0, 0.5);
  EXPECT_EQ(movie->playbackState(), MoviePlaybackState::Playing);

  // Marks where the history stands before the seek, so the states that follow can be looked at
  // alone. From 7.5 of about 10 seconds, some 2.5 seconds are left to play.
  const size_t before = seen.loadStates.size();
  movie->setCurrentPlaybackTime(7.5);
  ASSERT_TRUE(waitFor([&] { return !seen.finishes.empty(); }));
  const std::vector<int> afterSeek(seen.loadStates.begin() + long(before), seen.loadStates.end());
  ASSERT_GE(afterSeek.size(), 2u);
  // The seek first shows as a stall, then as playable through again. The size was asserted above,
  // so both indexes exist.
  EXPECT_EQ(afterSeek[0], MovieLoadStatePlayable | MovieLoadStateStalled);
  EXPECT_EQ(afterSeek[1], MovieLoadStatePlayable | MovieLoadStatePlaythroughOK);
  EXPECT_EQ(seen.finishes, std::vector<int>{int(MovieFinishReason::PlaybackEnded)});
  // The duration is announced once for the movie; the seek does not announce it again.
  EXPECT_EQ(seen.durations, 1);
  EXPECT_EQ(movie->playbackState(), MoviePlaybackState::Stopped);
  EXPECT_EQ(seen.playbackStates.back(), int(MoviePlaybackState::Stopped));
  for (size_t i = 1; i < seen.loadStates.size(); ++i)
    EXPECT_NE(seen.loadStates[i], seen.loadStates[i - 1]) << "a load state posted without a change";
  EXPECT_EQ(movie->accessLogServerAddress(), "127.0.0.1");
  // Once the movie has ended there is no position. NaN equals nothing, itself included, so it
  // needs isnan rather than a comparison.
  EXPECT_TRUE(std::isnan(movie->currentPlaybackTime()));
}

TEST_F(MoviePlayerTest, Mp4OverTheFileServerWaitsForPlayFromItsInitialTime) {
  auto movie = player(served("/colour.mp4"), /*autoplay=*/false);
  ASSERT_TRUE(movie);
  PlayerRecorder seen(movie);
  movie->setInitialPlaybackTime(1.0);
  movie->prepareToPlay();
  ASSERT_TRUE(waitFor([&] { return seen.sawLoadState(3) || !seen.finishes.empty(); }));
  ASSERT_TRUE(seen.finishes.empty());
  // Without autoplay the movie loads and already stands at its initial time, but stays stopped
  // until play is called.
  EXPECT_EQ(movie->playbackState(), MoviePlaybackState::Stopped) << "played without being asked";
  EXPECT_GE(movie->currentPlaybackTime(), 0.9);
  EXPECT_EQ(seen.durations, 1);
  EXPECT_NEAR(movie->duration(), 4.0, 0.3);

  movie->play();
  ASSERT_TRUE(waitFor([&] { return movie->playbackState() == MoviePlaybackState::Playing; }));
  // The playable end has to move ahead of the position, so it is waited for rather than read once.
  // It may not pass the movie's end, apart from 0.01 s for rounding.
  ASSERT_TRUE(waitFor([&] { return movie->playableDuration() > movie->currentPlaybackTime(); }));
  EXPECT_LE(movie->playableDuration(), movie->duration() + 0.01);
  movie->pause();
  // Waiting for the pause before playing on keeps the two changes apart, as the exact list of
  // states is compared at the end.
  ASSERT_TRUE(waitFor([&] { return movie->playbackState() == MoviePlaybackState::Paused; }));
  movie->play();
  ASSERT_TRUE(waitFor([&] { return !seen.finishes.empty(); }));
  EXPECT_EQ(seen.finishes, std::vector<int>{int(MovieFinishReason::PlaybackEnded)});
  EXPECT_EQ(seen.durations, 1);
  // Only changes are posted, so the stopped state before the first play is not in the list.
  const std::vector<int> states = {int(MoviePlaybackState::Playing), int(MoviePlaybackState::Paused),
                                   int(MoviePlaybackState::Playing), int(MoviePlaybackState::Stopped)};
  EXPECT_EQ(seen.playbackStates, states);
}

TEST_F(MoviePlayerTest, AFileIsWhollyPlayableAndHasNoServer) {
  // A plain path and a file URL must behave alike.
  for (const std::string& url : {MediaSamples::shared().mp4(), "file://" + MediaSamples::shared().mp4()}) {
    auto movie = player(url, false);
    ASSERT_TRUE(movie);
    PlayerRecorder seen(movie);
    movie->prepareToPlay();
    // Waits for the duration, since the two values compared next mean little until it is known.
    ASSERT_TRUE(waitFor([&] { return seen.durations > 0 || !seen.finishes.empty(); })) << url;
    EXPECT_DOUBLE_EQ(movie->playableDuration(), movie->duration()) << url;
    EXPECT_EQ(movie->accessLogServerAddress(), "") << url;
  }
}

TEST_F(MoviePlayerTest, UnreachableAddressFinishesWithAnError) {
  HttpFileServer closed;   // a port that was free a moment ago and listens no more
  closed.setPort(0);
  std::string error;
  ASSERT_TRUE(closed.start(error)) << error;
  // The port is read while the server still listens, then the server is stopped so that the
  // connection is refused.
  const int port = closed.listeningPort();
  closed.stop();

  auto movie = player("http://127.0.0.1:" + std::to_string(port) + "/hls/ep1/index.m3u8");
  ASSERT_TRUE(movie);
  PlayerRecorder seen(movie);
  movie->prepareToPlay();
  ASSERT_TRUE(waitFor([&] { return !seen.finishes.empty(); }));
  // One finish and no duration: the error is told once, and nothing of the movie was ever known.
  EXPECT_EQ(seen.finishes, std::vector<int>{int(MovieFinishReason::PlaybackError)});
  EXPECT_EQ(seen.durations, 0);
  EXPECT_EQ(movie->playbackState(), MoviePlaybackState::Stopped);
}

TEST_F(MoviePlayerTest, StopFinishesAtOnceAsStoppedByUsAndOnlyOnce) {
  auto movie = player(served(MediaSamples::shared().hlsPath()));
  ASSERT_TRUE(movie);
  PlayerRecorder seen(movie);
  movie->prepareToPlay();
  ASSERT_TRUE(waitFor([&] { return seen.sawLoadState(3) || !seen.finishes.empty(); }));
  ASSERT_TRUE(seen.finishes.empty());
  movie->stop();
  // Checked with no wait in between, so stop must post the finish before it returns.
  EXPECT_EQ(seen.finishes, std::vector<int>{int(MovieFinishReason::UserExited)});
  EXPECT_EQ(movie->playbackState(), MoviePlaybackState::Stopped);
  // Neither a second stop nor a play after the stop may add another finish.
  movie->stop();
  movie->play();
  // libmpv's own end of the stopped file arrives later and must not be told again.
  auto witness = player(served("/colour.mp4"));
  PlayerRecorder other(witness);
  witness->prepareToPlay();
  // The second player keeps the main loop turning until it has news of its own, which gives late
  // events of the stopped one a chance to arrive before the count is checked.
  ASSERT_TRUE(waitFor([&] { return !other.loadStates.empty() || !other.finishes.empty(); }));
  EXPECT_EQ(seen.finishes.size(), 1u);
}

TEST_F(MoviePlayerTest, ANewPlayersNotificationsNeverReachAnObserverOfTheOldOne) {
  auto old = player(served("/colour.mp4"));
  ASSERT_TRUE(old);
  PlayerRecorder ofOld(old);
  old->prepareToPlay();
  ASSERT_TRUE(waitFor([&] { return ofOld.sawLoadState(3) || !ofOld.finishes.empty(); }));
  old->stop();
  // Taken after the stop, so the finish that stop posts is already counted and any later rise
  // would come from elsewhere.
  const int heard = ofOld.count();

  auto fresh = player(served(MediaSamples::shared().hlsPath()));
  ASSERT_TRUE(fresh);
  PlayerRecorder ofFresh(fresh);
  fresh->prepareToPlay();
  // The new player runs to its end, so its load, playback and finish notifications have all been
  // posted before the old count is compared.
  ASSERT_TRUE(waitFor([&] { return !ofFresh.finishes.empty(); }));
  EXPECT_EQ(ofFresh.finishes, std::vector<int>{int(MovieFinishReason::PlaybackEnded)});
  EXPECT_EQ(ofOld.count(), heard);
}

}  // namespace
}  // namespace kes::testing
