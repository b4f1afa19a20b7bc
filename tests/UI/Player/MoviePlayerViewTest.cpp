// The player view against a recording player on the virtual clock: the end
// of a movie, seeking, the restart at the beginning, background and
// foreground, the error alert and the filter on the sender.
#include "PlayerTestSupport.h"
#include "Platform/UIKit/AlertView.h"
#include "Platform/UIKit/Application.h"

namespace playertest {
namespace {

// The limit is strict. Of 121 seconds, 119.6 leaves 1.4 and ends the movie; 119.5 leaves exactly
// 1.5 and does not.
TEST_F(PlayerTest, TheEndIsFoundWhenLessThanOneAndAHalfSecondsAreLeft) {
  struct Case { double position; bool completes; };
  for (const Case c : {Case{119.6, true}, Case{119.5, false}}) {
    manager.completes = 0;
    auto view = playingView(121);
    player().position = c.position;
    RunLoop::main().advance(1.0);   // one position tick
    if (c.completes) {
      // The label already reads the full 121 seconds, 00:02:01, although the player stands at
      // 119.6.
      EXPECT_EQ(view->playerBarCtl->timeLabel->text(), "00:02:01") << c.position;
    }
    // Completion comes 1.5 seconds after the tick that found the end: not yet at 1.49, done at
    // 1.51.
    RunLoop::main().advance(1.49);
    EXPECT_EQ(manager.completes, 0) << c.position;
    RunLoop::main().advance(0.02);
    EXPECT_EQ(manager.completes, c.completes ? 1 : 0) << c.position;
    // Stopped and taken off the screen, so that the next case starts with a view of its own and no
    // ticks from this one.
    view->stopCurentPlay();
    view->removeFromSuperview();
  }
}

TEST_F(PlayerTest, FirstEndOfBufferingPlaysAndShowsTheTotal) {
  auto view = MoviePlayerView::create();
  screen().addSubview(view);
  view->registerManager(&manager);
  view->startPlay(PlayData::playDataWithType(
      PlayDataMovie, PlayMovieData::playMovieDataWithSrcPath("http://127.0.0.1:9/m.m3u8", 600, true, 0, 1)));
  // The start position goes to the player as its initial time, so no seek is needed later.
  EXPECT_EQ(player().initialTime, 600);
  EXPECT_EQ(player().url(), "http://127.0.0.1:9/m.m3u8");
  EXPECT_EQ(view->uiPlayState, PlayerBarLoading);
  EXPECT_EQ(view->playIndicatorView->currentType(), PlayerIndicatorBuffering);
  // Play must wait for the end of buffering; loaded() below is what brings it on.
  EXPECT_FALSE(player().asked("play"));
  player().loaded(3725.9);
  EXPECT_TRUE(player().asked("play"));
  EXPECT_FALSE(view->playIndicatorView->isShowing());
  // 3725.9 seconds are 1 hour, 2 minutes and 5 seconds; the fraction is dropped, not rounded up.
  EXPECT_EQ(view->playerBarCtl->timeTotal->text(), "/ 01:02:05");
  player().setPlaybackState(MoviePlaybackState::Playing);
  EXPECT_EQ(view->uiPlayState, PlayerBarPlaying);
  player().position = 610.4;
  view->stopCurentPlay();
  // The saved position keeps its fraction, unlike the time labels.
  EXPECT_EQ(manager.saved, std::vector<double>{610.4});
}

// Left before it showed, a movie keeps the position it was to start from:
// nothing is saved over it.
TEST_F(PlayerTest, AMovieStoppedBeforeItLoadedSavesNothing) {
  auto view = MoviePlayerView::create();
  screen().addSubview(view);
  view->registerManager(&manager);
  view->startPlay(PlayData::playDataWithType(
      PlayDataMovie, PlayMovieData::playMovieDataWithSrcPath("http://127.0.0.1:9/m.m3u8", 600, true, 0, 1)));
  view->stopCurentPlay();
  EXPECT_TRUE(manager.saved.empty());
}

// Slider values are gathered and only the last is sought, so a drag does not flood the player with
// seeks.
TEST_F(PlayerTest, QuickSliderChangesSeekOnceToTheLastValue) {
  auto view = playingView(100, 10);
  view->sliderMoveBegin();
  for (double v : {20.0, 30.0, 40.0, 50.0}) {
    view->playbackSliderMoved(v);
    RunLoop::main().advance(0.05);
  }
  // 0.05 seconds have passed since the value 50 and 0.2 since the first move, and still no seek
  // has gone out.
  EXPECT_TRUE(player().seeks.empty());
  RunLoop::main().advance(0.06);
  EXPECT_EQ(player().seeks, std::vector<double>{50});
  view->sliderMoveEnd();
  // The pending seek has already fired, so the end of the drag must not send 50 a second time.
  EXPECT_EQ(player().seeks.size(), 1u);
}

TEST_F(PlayerTest, ADragEndingInTheFirstThreeSecondsRestartsAndNearTheEndFinishes) {
  auto view = playingView(100, 40);
  view->sliderMoveBegin();
  view->playbackSliderMoved(2.5);
  view->sliderMoveEnd();   // fires the pending seek at once
  // A target of 2.5 seconds is not sought: the running player is stopped and a second one is made
  // that starts at 0.
  ASSERT_EQ(players.size(), 2u);
  EXPECT_TRUE(players[0]->asked("stop"));
  EXPECT_EQ(player().initialTime, 0);
  EXPECT_EQ(view->uiPlayState, PlayerBarLoading);

  // The old player's late news changes nothing.
  players[0]->setPlaybackState(MoviePlaybackState::Paused);
  EXPECT_EQ(view->uiPlayState, PlayerBarLoading);

  // The second player has to load and play before the next drag, as the view is still in its
  // loading state after the restart.
  player().loaded(100);
  player().setPlaybackState(MoviePlaybackState::Playing);
  player().position = 5;
  view->sliderMoveBegin();
  // 99 of 100 leaves one second, inside the range that counts as the end. Completion is reported
  // within sliderMoveEnd, without the 1.5 second wait of an end found by a tick.
  view->playbackSliderMoved(99);
  view->sliderMoveEnd();
  EXPECT_TRUE(view->isFourceEnd);
  EXPECT_EQ(manager.completes, 1);
  view->stopCurentPlay();
  EXPECT_EQ(manager.saved.back(), 0) << "a movie dragged to its end is saved as 0";
}

// Going to the background gives the player up, and coming back builds a new one at the remembered
// position. Once loaded it stays paused, so a movie never starts by itself when the user returns.
TEST_F(PlayerTest, BackgroundAt300ComesBackPausedAt300) {
  auto view = playingView(1000, 300);
  player().position = 300;
  // Lets a position tick pass while the player stands at 300, before the notification stops it.
  RunLoop::main().advance(1.0);
  NotificationCenter::defaultCenter().post(ApplicationDidEnterBackgroundNotification);
  EXPECT_TRUE(players[0]->asked("stop"));
  EXPECT_EQ(view->uiPlayState, PlayerBarStopped);
  NotificationCenter::defaultCenter().post(ApplicationDidBecomeActiveNotification);
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(player().initialTime, 300);
  EXPECT_EQ(view->playIndicatorView->currentType(), PlayerIndicatorBuffering);
  player().loaded(1000);
  EXPECT_EQ(view->uiPlayState, PlayerBarPaused);
  EXPECT_FALSE(player().asked("play"));
}

TEST_F(PlayerTest, APlaybackErrorShowsAlertOneWhoseDismissalCloses) {
  auto view = playingView(100, 10);
  player().finish(MovieFinishReason::PlaybackError);
  auto alert = view->exitAlert.lock();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->alertType(), 1u);
  alert->dismissWithClickedButtonIndex(0, false);
  // Dismissal does not close within the call: the manager hears of it only once the run loop has
  // moved on.
  EXPECT_EQ(manager.finishes, 0);
  RunLoop::main().advance(0.02);
  EXPECT_EQ(manager.finishes, 1);
}

// The same stall gives two results by format alone: the stream list hides the buffering panel, on
// demand shows it.
TEST_F(PlayerTest, AStreamFromAListThatStallsWhilePlayingShowsNoBufferingPanel) {
  struct Case { int format; bool panel; };
  for (const Case c : {Case{PlayMovieFromStreamList, false}, Case{PlayMovieOnDemand, true}}) {
    auto view = playingView(100, 10, c.format);
    player().setLoadState(MovieLoadStatePlayable | MovieLoadStateStalled);
    EXPECT_EQ(view->playIndicatorView->isShowing(), c.panel) << c.format;
    view->stopCurentPlay();
    view->removeFromSuperview();
  }
}

// At the first start the bars show over the loading movie and go by
// themselves once it plays, as they do after any later showing.
TEST_F(PlayerTest, BarsHideByThemselvesAfterTheFirstStart) {
  auto view = MoviePlayerView::create();
  screen().addSubview(view);
  view->registerManager(&manager);
  view->startPlay(PlayData::playDataWithType(
      PlayDataMovie, PlayMovieData::playMovieDataWithSrcPath("http://127.0.0.1:9/m.m3u8", 0, true, PlayMovieOnDemand,
                                                              PlayMovieRemote)));
  drain();
  ASSERT_FALSE(view->playerBarCtl->view()->isHidden());
  // Longer than the hiding delay, to prove that the delay does not run out on a movie that is
  // still loading.
  RunLoop::main().advance(MoviePlayerView::kAutoHide + 1);
  EXPECT_FALSE(view->playerBarCtl->view()->isHidden()) << "shown while it loads";
  player().loaded(100);   // the first end of buffering, still in the loading state
  EXPECT_TRUE(player().asked("play"));
  // No Playing state was reported here, so the hiding has to follow from the end of buffering
  // itself.
  RunLoop::main().advance(MoviePlayerView::kAutoHide + 0.5);
  EXPECT_TRUE(view->playerBarCtl->view()->isHidden());
  EXPECT_TRUE(view->navigationBar->isHidden());
}

TEST_F(PlayerTest, BarsToggleOnTapsAndHideFiveSecondsAfterShowingWhilePlaying) {
  auto view = playingView(100, 10);
  ASSERT_FALSE(view->playerBarCtl->view()->isHidden());
  view->movieWindowTouched();
  // Hiding after a tap is checked once the run loop has moved on; the second tap shows the bars at
  // once.
  RunLoop::main().advance(0.4);
  ASSERT_TRUE(view->playerBarCtl->view()->isHidden());
  view->movieWindowTouched();
  EXPECT_FALSE(view->playerBarCtl->view()->isHidden());
  // Counted from the tap that showed them: still there at 4.9 seconds, gone by 5.4.
  RunLoop::main().advance(4.9);
  EXPECT_FALSE(view->playerBarCtl->view()->isHidden());
  RunLoop::main().advance(0.5);
  EXPECT_TRUE(view->playerBarCtl->view()->isHidden());
}

}  // namespace
}  // namespace playertest
