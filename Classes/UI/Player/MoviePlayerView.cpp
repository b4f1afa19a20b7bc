/*
 * Plays one item at a time, a movie or an advert, and steers the bars, alerts and reports around
 * it. For a movie, startPlay picks the start time and startMovieAt builds the player, whose
 * notifications then drive the rest: loadStateChanged starts playback and the position timer, and
 * positionTick finds the end and tells playManager. Leaving goes through stopCurentPlay, which
 * saves the position before the player is torn down. Until isFirstBufferFinished is set, the
 * position is currentPlayTime; after that it is read from the player. Callbacks hold the view
 * weakly, so none of them keeps it alive.
 */
#include "Classes/UI/Player/MoviePlayerView.h"

#include <cmath>

#include "Classes/UI/Player/MoviePlayerReportSource.h"
#include "Classes/UI/Player/PlayerBarNotification.h"
#include "Classes/UI/Player/PlayerUtil.h"
#include "Classes/UI/Setting/Mark4KestrovaFactory.h"
#include "Classes/UI/Setting/Mark4KestrovaReminderBase.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Media/MoviePlayerController.h"
#include "Platform/UIKit/Application.h"

using namespace kes;

namespace {

constexpr Rect kViewFrame{0, 0, 1024, 748};
constexpr Rect kTitleBarFrame{0, 0, 1024, 46};
constexpr Rect kControlBarFrame{0, 650, 1024, 98};
// Starts 20 points above the view and ends at its bottom edge (-20 + 768 = 748), where the control
// bar ends too (650 + 98).
constexpr Rect kMovieFrame{0, -20, 1024, 768};
constexpr double kBarFade = 0.35;
constexpr double kDownloadedPromptSeconds = 3.0;
constexpr double kAlertCloseDelay = 0.01;

// Allocated once and never destroyed, so it can be used at any point of the program's life. While
// the function is empty, makePlayer falls back to MoviePlayerController.
MoviePlayerView::PlayerMaker& playerMaker() {
  static auto* maker = new MoviePlayerView::PlayerMaker();
  return *maker;
}

// Turns NaN, infinity and negative times into 0, so that position arithmetic and the bar get a
// usable number.
double sane(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

}  // namespace

void MoviePlayerView::setPlayerMaker(PlayerMaker maker) { playerMaker() = std::move(maker); }

std::shared_ptr<MoviePlayer> MoviePlayerView::makePlayer() {
  return playerMaker() ? playerMaker()() : MoviePlayerController::create();
}

// Two steps, because build hands out weak pointers to the view, and shared_from_this works only
// once a shared_ptr owns it.
std::shared_ptr<MoviePlayerView> MoviePlayerView::create() {
  std::shared_ptr<MoviePlayerView> view(new MoviePlayerView());
  view->build();
  return view;
}

MoviePlayerView::MoviePlayerView() : View(kViewFrame) {}

std::shared_ptr<MoviePlayerView> MoviePlayerView::self() {
  return std::static_pointer_cast<MoviePlayerView>(shared_from_this());
}

std::weak_ptr<MoviePlayerView> MoviePlayerView::weakSelf() { return self(); }

void MoviePlayerView::build() {
  if (auto* app = Application::sharedApplication()) {
    // The setting found here is put back by the destructor, so the view must read it before
    // changing it.
    idleTimerDisabled = app->isIdleTimerDisabled();
    app->setIdleTimerDisabled(true);   // the screen stays lit while a player exists
  }
  currentPlayTime = -1.0;
  beginTime = RunLoop::main().now();
  setBackgroundColor(Color::blackColor());

  playIndicatorView = PlayerIndicatorView::initWithSuperView(this);
  addSubview(playIndicatorView);

  navigationBar = std::make_shared<NavigationView>("player_navbar_bg.png");
  navigationBar->setFrame(kTitleBarFrame);
  navigationBar->initBackButton(Rect(0, 0, 80, 46), "player_back.png", "player_back_press.png");
  auto weak = weakSelf();
  navigationBar->addBackBtnTarget(weak, [weak](Control&) {
    if (auto v = weak.lock()) v->backbuttonPress();
  }, ControlEventTouchUpInside);
  navigationBar->setHidden(true);
  addSubview(navigationBar);

  playerBarCtl = std::make_shared<PlayerBarController>();
  playerBarCtl->view()->setFrame(kControlBarFrame);
  playerBarCtl->view()->setHidden(true);
  addSubview(playerBarCtl->view());
  wireBar();

  overlay = std::make_shared<Control>(Rect(Point(0, 0), kViewFrame.size));
  overlay->setExclusiveTouch(true);
  overlay->addTarget(weak, ControlEventTouchUpInside, [weak](Control&) {
    if (auto v = weak.lock()) v->movieWindowTouched();
  });
  addSubview(overlay);

  playMovieReport = std::make_shared<PlayReportManager>();
  countDownView = CountDownView::loadViewFromNib();
  countDownView->delegate = std::static_pointer_cast<CountDownViewDelegate>(self());
  countDownView->setFrame(countDownFrame());
  playAdvtReport = std::make_shared<AdvtReportManager>();
  observe();
}

// Connects the bar's controls to the handlers. The helper captures by reference but lives only
// during this call; the actions it registers copy the weak pointer and the method pointer, so they
// stay valid afterwards.
void MoviePlayerView::wireBar() {
  auto weak = weakSelf();
  auto& bar = *playerBarCtl;
  auto on = [&](const std::shared_ptr<Control>& control, unsigned events, void (MoviePlayerView::*handler)()) {
    control->addTarget(weak, events, [weak, handler](Control&) {
      if (auto v = weak.lock()) (v.get()->*handler)();
    });
  };
  on(bar.playButton, ControlEventTouchUpInside, &MoviePlayerView::playBtnPress);
  on(bar.playPauseButton, ControlEventTouchUpInside, &MoviePlayerView::pauseBtnPress);
  on(bar.previousButton, ControlEventTouchUpInside, &MoviePlayerView::preBtnPress);
  on(bar.nextButton, ControlEventTouchUpInside, &MoviePlayerView::nextBtnPress);
  on(bar.playProgressBar, ControlEventTouchDown, &MoviePlayerView::sliderMoveBegin);
  on(bar.playProgressBar, ControlEventTouchUpInside | ControlEventTouchUpOutside | ControlEventTouchCancel,
     &MoviePlayerView::sliderMoveEnd);
  // Registered apart from the others because its handler needs the slider's value.
  bar.playProgressBar->addTarget(weak, ControlEventValueChanged, [weak](Control& slider) {
    if (auto v = weak.lock()) v->playbackSliderMoved(static_cast<Slider&>(slider).value());
  });
}

void MoviePlayerView::observe() {
  auto& center = NotificationCenter::defaultCenter();
  auto weak = weakSelf();
  // Wraps a handler so that it runs only while the view lives and only for notifications sent by
  // the current player.
  auto fromPlayer = [weak](void (MoviePlayerView::*handler)()) {
    return [weak, handler](const Notification& n) {
      auto v = weak.lock();
      if (v && v->isFromOurPlayer(n)) (v.get()->*handler)();
    };
  };
  center.addObserver(weak, MoviePlayerLoadStateDidChangeNotification, fromPlayer(&MoviePlayerView::loadStateChanged));
  center.addObserver(weak, MoviePlayerPlaybackStateDidChangeNotification,
                     fromPlayer(&MoviePlayerView::playbackStateChanged));
  center.addObserver(weak, MovieDurationAvailableNotification, fromPlayer(&MoviePlayerView::durationAvailable));
  center.addObserver(weak, MoviePlayerPlaybackDidFinishNotification, [weak](const Notification& n) {
    auto v = weak.lock();
    if (v && v->isFromOurPlayer(n)) v->playbackDidFinish(n.userInfo.value(MoviePlayerPlaybackDidFinishReasonUserInfoKey, 1));
  });
  center.addObserver(weak, ApplicationDidBecomeActiveNotification, [weak](const Notification&) {
    if (auto v = weak.lock()) v->didBecomeActive();
  });
  center.addObserver(weak, ApplicationDidEnterBackgroundNotification, [weak](const Notification&) {
    if (auto v = weak.lock()) v->didEnterBackground();
  });
  center.addObserver(weak, KSPlayerShouldChangeTabbarShowStatusNotification, [weak](const Notification& n) {
    if (auto v = weak.lock()) v->barNotification(n.userInfo);
  });
}

// Saves no play position: that is done by stopCurentPlay, which has to run before the view is
// released. The timers are invalidated here, including hidePageRetry_, which stopTimers leaves
// running.
MoviePlayerView::~MoviePlayerView() {
  NotificationCenter::defaultCenter().removeObserver(this);
  for (auto* timer : {&playEndTimer, &curPlayTimer, &touchEventTimer, &slideTimer, &delayedPositionStart_, &hidePageRetry_})
    if (*timer) (*timer)->invalidate();
  if (countDownView) countDownView->delegate.reset();
  if (advtEmbeddedPage) advtEmbeddedPage->advtDelegate.reset();
  if (moviePlayer) moviePlayer->stop();
  if (auto* app = Application::sharedApplication()) app->setIdleTimerDisabled(idleTimerDisabled);
}

// The view replaces its player when it restarts a movie, so a late notification from the earlier
// one must not be taken for the new one's. With no player, nothing matches.
bool MoviePlayerView::isFromOurPlayer(const Notification& n) const {
  return moviePlayer && n.object.get() == static_cast<const void*>(moviePlayer.get());
}

bool MoviePlayerView::isLocalAddress() const {
  auto movie = playData ? playData->playMovieData() : nullptr;
  return movie && PlayerUtil::isLocalMovie(movie->movieSrcPath);
}

bool MoviePlayerView::isLocalIncomplete() const {
  return isLocalAddress() && !PlayerUtil::isMediaDownLoadCompleted(playManager ? playManager->mediaTaskHashId() : std::nullopt);
}

double MoviePlayerView::playerPosition() const { return moviePlayer ? sane(moviePlayer->currentPlaybackTime()) : 0; }

// True within kNearEnd of the end. An unknown duration of 0 also gives true, so callers that want
// a real position test isFirstBufferFinished first.
bool MoviePlayerView::finishedTest() const {
  const double duration = moviePlayer ? moviePlayer->duration() : 0;
  return duration - playerPosition() < kNearEnd;
}

// The order of the tests matters. A forced end wins over everything, and before the first buffer
// the player's own time means nothing yet, so the requested start time is returned. That can be -1
// when no start has been recorded.
double MoviePlayerView::currentPosition() const {
  const double duration = moviePlayer ? moviePlayer->duration() : 0;
  if (isFourceEnd) return duration;
  if (!isFirstBufferFinished) return currentPlayTime;
  if (finishedTest()) return duration;
  return playerPosition();
}

// How far playback could go now. A finished download counts as the whole duration and a partial
// one as the part on disk; a stream answers with what the player has buffered.
double MoviePlayerView::playablePosition() const {
  const double duration = moviePlayer ? moviePlayer->duration() : 0;
  if (isLocalAddress()) {
    const auto hash = playManager ? playManager->mediaTaskHashId() : std::nullopt;
    return PlayerUtil::isMediaDownLoadCompleted(hash) ? duration : PlayerUtil::getEnabledLocalDuration(hash);
  }
  if (isFourceEnd || finishedTest()) return duration;
  if (!isFirstBufferFinished) return currentPlayTime;
  return moviePlayer ? sane(moviePlayer->playableDuration()) : 0;
}

// A movie watched to its last 3 s, or dragged to its end, is saved as 0 and
// starts from the beginning next time.
double MoviePlayerView::savePosition() const {
  // With a margin of 3 s and a 7200 s movie, leaving at 7198 saves 0 and leaving at 7190 saves
  // 7190. Before the first buffer the requested start is saved, so leaving during a restart keeps
  // the place; the -1 marker becomes 0.
  double position = 0;
  if (isFourceEnd) position = 0;
  else if (!isFirstBufferFinished) position = currentPlayTime;
  else if (finishedTest()) position = 0;
  else position = playerPosition();
  return position < 0 ? 0 : position;
}

// --- Items -----------------------------------------------------------------

void MoviePlayerView::startPlay(std::shared_ptr<PlayData> data) {
  // Everything left from the previous item is reset before the new one is looked at, since the
  // handlers test these flags. The report stays invalid until the movie says that it should be
  // reported, so an advert never turns it on.
  playData = std::move(data);
  moviePlayed_ = false;
  currentPlayTime = -1.0;
  isFourceEnd = isFirstBufferFinished = isPlayFinished = isFourcePauseAdvt = false;
  isPlayerStoped = isAppActive = true;
  playerBarCtl->setCurrentPlayTime(0);
  playerBarCtl->setBuffer(0);
  playerBarCtl->setTotalPlayTime(0);
  updatePlayBarWithUIPlayState(PlayerBarLoading);
  playerBarCtl->showTimeLabel(isMovie());
  playMovieReport->setValidate(false);
  playAdvtReport->reset();
  if (isAdvert()) {
    startAdvert();
    return;
  }
  auto movie = playData ? playData->playMovieData() : nullptr;
  if (!movie) return;
  double t = movie->movieBeginTm;
  // A resume point too near the end of a partial download would stop again almost at once, so it
  // falls back to the beginning. With 600 s on disk and a margin of 3 s, 598 becomes 0 and 590 is
  // kept.
  if (isLocalIncomplete() && PlayerUtil::getEnabledLocalDuration(playManager->mediaTaskHashId()) - kNearEnd < t) t = 0;
  playMovieReport->setValidate(movie->shouldReport);
  startMovieAt(t);
}

// Any earlier player must already have gone through stopPlayer: moviePlayer is overwritten here,
// and the old surface would stay in the view. Playback does not begin here, as autoplay is off;
// loadStateChanged calls play once enough is buffered, and only if the bar is in the loading
// state.
void MoviePlayerView::startMovieAt(double t) {
  auto movie = playData->playMovieData();
  isPlayerStoped = false;
  // The server is started before the player is given its address, and stopPlayer stops it under
  // the same condition.
  if (movie->movieSrcPos == PlayMovieLocalServer && playManager) playManager->startLocalHttpServer();
  moviePlayer = makePlayer();
  if (!moviePlayer) {
    showAlert(1);
    return;
  }
  moviePlayer->setShouldAutoplay(false);
  auto surface = moviePlayer->playerView();
  surface->setFrame(kMovieFrame);
  // Goes in at the bottom of the view, so the picture lies behind the panels.
  insertSubviewAtIndex(surface, 0);
  reportSource_ = std::make_shared<MoviePlayerReportSource>(moviePlayer);
  playMovieReport->reset();
  playMovieReport->startPlay(t, playManager ? playManager->mediaTaskHashId().value_or("") : "");
  playMovieReport->setMoviePlayer(reportSource_);
  bringPanelsToFront();
  moviePlayer->setContentURL(movie->movieSrcPath);
  moviePlayer->setInitialPlaybackTime(t);   // before loading: our player reads it when it starts
  moviePlayer->prepareToPlay();
  currentPlayTime = t;
  showBufferIndicator(true);
  // Shows the bars without the hide timer; loadStateChanged starts that timer when the movie is
  // ready.
  PlayerBarNotification::post(true, false);
}

// Each call lifts one panel above the rest, so the later ones end up higher. The overlay must stay
// below both bars: above them it would take the touches meant for their buttons.
void MoviePlayerView::bringPanelsToFront() {
  for (View* front : {static_cast<View*>(playIndicatorView.get()), static_cast<View*>(overlay.get()),
                      playerBarCtl->view().get(), static_cast<View*>(navigationBar.get())})
    bringSubviewToFront(front);
}

// Reports the final position first, while the player can still be asked for it. Afterwards
// isFirstBufferFinished is false, so currentPosition answers currentPlayTime; a caller that needs
// the place again must store it there beforehand, as interruptMovie does.
void MoviePlayerView::stopPlayer() {
  if (isMovie()) {
    playMovieReport->stopPlayer(currentPosition());
    playMovieReport->setMoviePlayer({});
  }
  // The local copy keeps the player alive until its surface has been removed, even if stopping it
  // makes a handler drop the member.
  if (auto player = moviePlayer) {
    player->stop();
    player->playerView()->removeFromSuperview();
    moviePlayer.reset();
  }
  auto movie = playData ? playData->playMovieData() : nullptr;
  if (movie && movie->movieSrcPos == PlayMovieLocalServer && playManager) playManager->stopLocalHttpServer();
  isFirstBufferFinished = false;
  isPlayerStoped = true;
}

// Tears the player down but keeps the place for a later startMovieAt. The stopped bar state
// matters then: loadStateChanged turns it into paused, so the movie comes back at its old position
// without playing by itself.
void MoviePlayerView::interruptMovie() {
  stopTimers();
  if (isFirstBufferFinished) currentPlayTime = playerPosition();
  stopPlayer();
  updatePlayBarWithUIPlayState(PlayerBarStopped);
}

void MoviePlayerView::stopTimers() {
  for (auto* timer : {&playEndTimer, &curPlayTimer, &touchEventTimer, &slideTimer, &delayedPositionStart_}) {
    if (*timer) (*timer)->invalidate();
    timer->reset();
  }
}

void MoviePlayerView::stopCurentPlay() {
  // Set first, so that timers and notifications arriving during the shutdown find the item
  // finished and do nothing.
  isPlayFinished = true;
  if (!playData) return;
  playIndicatorView->hiddenIndicatorView();
  if (isAdvert()) {
    stopAdvert();
    return;
  }
  if (!isMovie()) return;
  stopTimers();
  // A movie left before it showed (or one already saved) leaves the history as it was.
  if (playManager && moviePlayed_) playManager->savePlayPos(savePosition());
  moviePlayed_ = false;
  if (!isPlayerStoped || moviePlayer) stopPlayer();
}

void MoviePlayerView::playFinish() {
  // The manager may let go of the view in its playFinish, so this reference keeps the view alive
  // to the end of the method.
  auto keep = self();
  isPlayFinished = true;
  stopCurentPlay();
  // The time counts from the creation of the view, or from the last return to the foreground
  // during a movie.
  if (RunLoop::main().now() - beginTime >= kRateReminderAfter) {
    if (auto reminder = Mark4KestrovaFactory::getMark4KestrovaReminder()) {
      std::weak_ptr<void> host = superview() ? superview()->shared_from_this() : std::shared_ptr<View>();
      reminder->doMarkRemind(host);
    }
  }
  if (playManager) playManager->playFinish();
}

void MoviePlayerView::setPlayerTitle(const std::string& title) { navigationBar->setTitle(title, Color::whiteColor()); }

void MoviePlayerView::forceShowControlBar(bool autoHidden) { PlayerBarNotification::post(true, autoHidden); }

void MoviePlayerView::fourceShowIndicator(int type) { playIndicatorView->showIndicatorView(type, 0); }

void MoviePlayerView::fourceHiddenIndicator() { playIndicatorView->hiddenIndicatorView(); }

void MoviePlayerView::playFailedBeforeStart() {
  if (exitAlert.lock()) return;   // one alert closes the player
  playIndicatorView->hiddenIndicatorView();
  showAlert(CurrentNetType::netWorkAccessable() ? 1 : 5);
}

// --- Checks and panels -------------------------------------------------------

bool MoviePlayerView::netCheck() {
  if (netChecking_) return true;   // a check further up the call chain decides
  // Stopping the player can send notifications whose handlers check the network again; the flag
  // keeps that from raising a second alert.
  netChecking_ = true;
  bool passed = isLocalAddress() || CurrentNetType::netWorkAccessable();
  if (!passed) {
    showAlert(5);
    if (!isPlayerStoped) interruptMovie();
  }
  netChecking_ = false;
  return passed;
}

// Returns whether second p of a partly downloaded movie is on disk: with 300 s stored, 299 passes
// and 300 does not. Past the stored part, a playing movie is paused with a prompt when there is a
// network, and otherwise the alert is shown and the movie interrupted.
bool MoviePlayerView::downloadedCheck(double p) {
  if (!isMovie() || !isLocalAddress() || !isLocalIncomplete()) return true;
  if (p < PlayerUtil::getEnabledLocalDuration(playManager ? playManager->mediaTaskHashId() : std::nullopt)) return true;
  if (CurrentNetType::netWorkAccessable()) {
    if (uiPlayState == PlayerBarPlaying) {
      stopAutoHideTimer();
      if (moviePlayer) moviePlayer->pause();
      playIndicatorView->showIndicatorView(PlayerIndicatorDownloadedEnd, kDownloadedPromptSeconds);
    }
  } else {
    showAlert(5);
    if (!isPlayerStoped) interruptMovie();
  }
  return false;
}

void MoviePlayerView::showBufferIndicator(bool show) {
  // Only streamed movies use the indicator. For the others the call does nothing, so it does not
  // hide a prompt that something else has put up.
  if (!isMovie() || isLocalAddress() || isPlayFinished) return;
  if (show) {
    playIndicatorView->showIndicatorView(PlayerIndicatorBuffering, 0);
  } else {
    playIndicatorView->hiddenIndicatorView();
  }
}

void MoviePlayerView::showAlert(unsigned type) {
  std::weak_ptr<AlertViewDelegate> delegate = std::static_pointer_cast<AlertViewDelegate>(self());
  auto alert = KesAlertView::initWithType(type, delegate);
  if (!alert) return;
  // Remembered so that the dismissal can be matched to this alert. The delegate call ends in
  // playFinish, which means that every alert shown here closes the player.
  exitAlert = alert;
  alert->show();
}

void MoviePlayerView::alertViewDidDismissWithButtonIndex(AlertView& alertView, int) {
  auto shown = exitAlert.lock();
  if (!shown || shown.get() != &alertView) return;
  exitAlert.reset();
  auto weak = weakSelf();
  // Closing waits for a later turn of the run loop, so the view is not torn down inside the
  // alert's own callback.
  RunLoop::main().schedule(kAlertCloseDelay, false, [weak] {
    if (auto v = weak.lock()) v->playFinish();
  });
}

// --- The player's notifications ---------------------------------------------

void MoviePlayerView::loadStateChanged() {
  if (!isMovie() || isPlayFinished) return;
  if (!netCheck() || !moviePlayer) return;
  // The state is a set of bits compared as a whole: playable alone or with stalled means waiting
  // for data, playable with playthrough means ready, and any other combination is ignored.
  const int state = moviePlayer->loadState();
  const int playableStalled = MovieLoadStatePlayable | MovieLoadStateStalled;
  const int playableThrough = MovieLoadStatePlayable | MovieLoadStatePlaythroughOK;
  if (state == playableStalled || state == MovieLoadStatePlayable) {
    playMovieReport->beginBuffering(currentPosition());
    if (uiPlayState != PlayerBarPlaying) return;
    // A stream from a list may stall while it plays.
    if (moviePlayer->playbackState() == MoviePlaybackState::Playing &&
        playData->playMovieData()->movieSrcFormat == PlayMovieFromStreamList)
      return;
    showBufferIndicator(true);
  } else if (state == playableThrough) {
    playMovieReport->endBuffering();
    showBufferIndicator(false);
    if (isFirstBufferFinished) {
      if (!playerBarCtl->view()->isHidden() && uiPlayState == PlayerBarLoading) startAutoHideTimer();
      return;
    }
    // The bar state chosen before the load decides how it ends. Stopped, left by an interruption
    // or by a paused seek to the start, becomes paused; loading starts playback.
    if (uiPlayState == PlayerBarStopped) {
      updatePlayBarWithUIPlayState(PlayerBarPaused);
      stopAutoHideTimer();
    } else if (uiPlayState == PlayerBarLoading) {
      moviePlayer->play();
      // The first start hides the shown bars after the idle time too.
      if (!playerBarCtl->view()->isHidden()) startAutoHideTimer();
    }
    if (uiPlayState == PlayerBarPlaying && !playerBarCtl->view()->isHidden()) startAutoHideTimer();
    // From here on the player is asked for the position, and the stored start time is cleared.
    // Both must be set before the position timer starts, as its first tick runs at once.
    currentPlayTime = -1.0;
    isFirstBufferFinished = true;
    moviePlayed_ = true;
    startPositionTimer();
  }
}

// The playing state of the bar is set here, from what the player reports, rather than by the play
// button. Handlers that test uiPlayState therefore see the change only after this notification.
void MoviePlayerView::playbackStateChanged() {
  if (isAdvert()) {
    advertPlaybackStateChanged();
    return;
  }
  if (!isMovie() || !moviePlayer) return;
  switch (moviePlayer->playbackState()) {
    case MoviePlaybackState::Paused:
      updatePlayBarWithUIPlayState(PlayerBarPaused);
      showBufferIndicator(false);
      break;
    case MoviePlaybackState::Playing: updatePlayBarWithUIPlayState(PlayerBarPlaying); break;
    case MoviePlaybackState::Stopped: showBufferIndicator(false); break;
    default: break;
  }
}

void MoviePlayerView::durationAvailable() {
  if (!isMovie() || !moviePlayer) return;
  playerBarCtl->setDurationRange(float(moviePlayer->duration()));
  playerBarCtl->setTotalPlayTime(float(moviePlayer->duration()));
}

void MoviePlayerView::playbackDidFinish(int reason) {
  if (isAdvert()) {
    if (isAppActive && !isPlayFinished && playManager) playManager->playComplete();
    return;
  }
  if (!isMovie()) return;
  // The end of a movie is found by the position timer; a stop is ours.
  if (reason == int(MovieFinishReason::PlaybackEnded) || reason == int(MovieFinishReason::UserExited)) return;
  // Without a network, netCheck has already shown its own alert, so the general one is left out.
  if (!netCheck()) return;
  showBufferIndicator(false);
  playMovieReport->playFailed(currentPosition());
  showAlert(1);
}

// --- Timers ------------------------------------------------------------------

void MoviePlayerView::startPositionTimer() {
  if (curPlayTimer) curPlayTimer->invalidate();
  auto weak = weakSelf();
  curPlayTimer = RunLoop::main().schedule(kPositionInterval, true, [weak] {
    if (auto v = weak.lock()) v->positionTick();
  });
  // Ticks at once so the bar does not wait for an interval. The timer is stored before this call
  // because the tick may cancel it at the end of the movie.
  positionTick();
}

void MoviePlayerView::positionTick() {
  if (isPlayFinished || !moviePlayer) return;
  const double p = playerPosition();
  if (!downloadedCheck(p)) return;
  playerBarCtl->setCurrentPlayTime(float(p));
  playerBarCtl->setBuffer(float(playablePosition()));
  const double duration = moviePlayer->duration();
  // Near the end, the repeating timer gives way to a single one that reports completion, so the
  // end is reported once. The lower bound on the duration keeps a movie of unknown length, 0 - 0,
  // from ending straight away.
  if (duration > 0.01 && duration - p < kEndDelay) {
    if (curPlayTimer) curPlayTimer->invalidate();
    curPlayTimer.reset();
    playerBarCtl->setCurrentPlayTime(float(duration));
    auto weak = weakSelf();
    playEndTimer = RunLoop::main().schedule(kEndDelay, false, [weak] {
      auto v = weak.lock();
      if (v && !v->isPlayFinished && v->playManager) v->playManager->playComplete();
    });
  }
}

void MoviePlayerView::startAutoHideTimer() {
  stopAutoHideTimer();
  auto weak = weakSelf();
  touchEventTimer = RunLoop::main().schedule(kAutoHide, false, [weak] {
    auto v = weak.lock();
    if (v && !v->isPlayFinished) v->hideBars();
  });
}

void MoviePlayerView::stopAutoHideTimer() {
  if (touchEventTimer) touchEventTimer->invalidate();
  touchEventTimer.reset();
}

// --- Bars ----------------------------------------------------------------------

void MoviePlayerView::updatePlayBarWithUIPlayState(int state) {
  uiPlayState = state;
  playerBarCtl->applyPlayState(state);
}

void MoviePlayerView::showBars() {
  navigationBar->setHidden(false);
  playerBarCtl->view()->setHidden(false);
  if (auto* app = Application::sharedApplication()) app->setStatusBarHidden(false, true);
  auto title = navigationBar;
  auto bar = playerBarCtl->view();
  View::animate(kBarFade, [title, bar] {
    title->setAlpha(1);
    bar->setAlpha(1);
  });
}

void MoviePlayerView::hideBars() {
  if (auto* app = Application::sharedApplication()) app->setStatusBarHidden(true, true);
  auto title = navigationBar;
  auto bar = playerBarCtl->view();
  View::animate(kBarFade, [title, bar] {
    // The bars count as visible until the fade has finished, which is why barNotification looks at
    // the alpha as well as the hidden flag.
    title->setAlpha(0);
    bar->setAlpha(0);
  }, [title, bar](bool finished) {
    if (!finished) return;   // shown again meanwhile
    title->setHidden(true);
    bar->setHidden(true);
  });
}

void MoviePlayerView::barNotification(const Json& info) {
  if (isPlayFinished || !info.is_object()) return;
  const bool show = info.value(KSPlayerTabbarShowStatus, false);
  if (show) {
    stopAutoHideTimer();
    if (playerBarCtl->view()->isHidden() || playerBarCtl->view()->alpha() < 1) showBars();
    // The hide choice has three forms: true starts the timer, false keeps the bars up, and no key
    // starts it only for a playing movie with no indicator on screen.
    if (info.contains(KSPlayerTabbarAutoHidden)) {
      if (info.value(KSPlayerTabbarAutoHidden, false)) startAutoHideTimer();
    } else if (isMovie() && uiPlayState == PlayerBarPlaying && !playIndicatorView->isShowing()) {
      startAutoHideTimer();
    }
  } else {
    if (!playerBarCtl->view()->isHidden()) hideBars();
    stopAutoHideTimer();
  }
}

void MoviePlayerView::movieWindowTouched() {
  if (isAdvert()) {
    showAdvertisingPage();
    return;
  }
  if (!playData || !isMovie()) return;
  PlayerBarNotification::post(playerBarCtl->view()->isHidden(), std::nullopt);
}

// --- Handlers ------------------------------------------------------------------

void MoviePlayerView::backbuttonPress() { playFinish(); }

void MoviePlayerView::playBtnPress() {
  PlayerBarNotification::post(true, true);
  if (!moviePlayer || !isMovie()) return;
  const int state = moviePlayer->loadState();
  const int format = playData->playMovieData()->movieSrcFormat;
  const int stalled = MovieLoadStatePlayable | MovieLoadStateStalled;
  // A stream from a list shows the indicator only when stalled, an on-demand one also when it is
  // merely playable.
  if ((format == PlayMovieFromStreamList && state == stalled) ||
      (format == PlayMovieOnDemand && (state == stalled || state == MovieLoadStatePlayable)))
    showBufferIndicator(true);
  moviePlayer->play();
}

void MoviePlayerView::pauseBtnPress() {
  PlayerBarNotification::post(true, false);
  showBufferIndicator(false);
  if (moviePlayer) moviePlayer->pause();
  updatePlayBarWithUIPlayState(PlayerBarPaused);
}

void MoviePlayerView::preBtnPress() {
  if (playManager) playManager->preBtnPress();
}

void MoviePlayerView::nextBtnPress() {
  if (playManager) playManager->nextBtnPress();
}

// Stops the position timer, whose ticks would pull the thumb away from the finger. The restart
// left over from an earlier drag is cancelled for the same reason.
void MoviePlayerView::sliderMoveBegin() {
  playMovieReport->beginDragLastPos(float(currentPosition()), float(playablePosition()));
  if (curPlayTimer) curPlayTimer->invalidate();
  curPlayTimer.reset();
  if (delayedPositionStart_) delayedPositionStart_->invalidate();
  delayedPositionStart_.reset();
}

void MoviePlayerView::playbackSliderMoved(double value) {
  PlayerBarNotification::post(true, false);
  // Each move replaces the waiting seek, so a quick drag over 100, 200 and 300 leads to one seek,
  // to 300, once the thumb has rested for kSeekDebounce.
  if (slideTimer) slideTimer->invalidate();
  auto weak = weakSelf();
  slideTimer = RunLoop::main().schedule(kSeekDebounce, false, [weak, value] {
    auto v = weak.lock();
    if (!v) return;
    v->slideTimer.reset();
    v->performSeek(value);
  });
}

void MoviePlayerView::sliderMoveEnd() {
  if (slideTimer && slideTimer->isValid()) {
    // Letting go carries out the waiting seek at once. The copy is needed because the timer's
    // action resets slideTimer while it runs.
    auto pending = slideTimer;
    pending->fire();
    pending->invalidate();
  }
  if (isPlayerStoped || isFourceEnd || isPlayFinished) return;
  playMovieReport->dragEnd();
  if (uiPlayState == PlayerBarPlaying) startAutoHideTimer();
  auto weak = weakSelf();
  delayedPositionStart_ = RunLoop::main().schedule(kPositionRestart, false, [weak] {
    auto v = weak.lock();
    if (!v) return;
    v->delayedPositionStart_.reset();
    // After a seek to the start the new player has not buffered yet; loadStateChanged starts the
    // timer for it, so nothing is done here.
    if (!v->isPlayFinished && !v->isPlayerStoped && v->isFirstBufferFinished) v->startPositionTimer();
  });
}

void MoviePlayerView::performSeek(double value) {
  if (isPlayFinished || !isMovie()) return;
  if (isLocalIncomplete() &&
      PlayerUtil::getEnabledLocalDuration(playManager ? playManager->mediaTaskHashId() : std::nullopt) < value) {
    // The target is not on disk yet, so the bar goes back to the present position, with -1 shown
    // as 0.
    playerBarCtl->setCurrentPlayTime(float(sane(currentPosition())));
    return;
  }
  playMovieReport->onDragPlay(float(value));
  currentPlayTime = value;
  if (!netCheck()) return;
  const double duration = moviePlayer ? moviePlayer->duration() : 0;
  // Three cases. With a margin of 3 s and a 1200 s movie, 2 rebuilds the player at 0, 1198 counts
  // as watched to the end, and 600 is a plain seek in the running player.
  if (value < kNearEnd) {
    stopPlayer();
    // Carries the user's choice over to the new player: a playing movie starts again by itself,
    // and a paused one comes back paused.
    if (uiPlayState == PlayerBarPlaying) updatePlayBarWithUIPlayState(PlayerBarLoading);
    else if (uiPlayState == PlayerBarPaused) updatePlayBarWithUIPlayState(PlayerBarStopped);
    startMovieAt(0);
  } else if (duration - value < kNearEnd) {
    // Set before the manager is told, so that a position saved during its call comes out as 0.
    isFourceEnd = true;
    if (playManager) playManager->playComplete();
  } else if (moviePlayer) {
    moviePlayer->setCurrentPlaybackTime(value);
  }
}

// --- Application events --------------------------------------------------------

void MoviePlayerView::didEnterBackground() {
  if (auto alert = exitAlert.lock()) {
    alert->dismissWithClickedButtonIndex(0, false);   // closes the player
    return;
  }
  isAppActive = false;
  if (isAdvert()) {
    advertToBackground();
    return;
  }
  if (!isMovie()) return;
  playMovieReport->onAppEnterBack();
  interruptMovie();
}

void MoviePlayerView::didBecomeActive() {
  // Acts only after didEnterBackground has cleared isAppActive, so an activation without that step
  // does not build a second player over the running one.
  if (isAppActive || isPlayFinished) return;
  isAppActive = true;
  PlayerBarNotification::post(true, false);
  if (isAdvert()) {
    advertBecameActive();
    return;
  }
  if (!isMovie()) return;
  beginTime = RunLoop::main().now();
  if (!netCheck()) return;
  showBufferIndicator(true);
  // Goes back to the place interruptMovie stored; a marker of -1 becomes 0.
  startMovieAt(std::max(0.0, currentPlayTime));
}
