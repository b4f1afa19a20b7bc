// The full-screen player surface a play manager presents: it plays one item
// at a time (a movie through a MoviePlayer made anew for each start), keeps
// the title and control bars that show on touches and hide after 5 s, turns
// the player's load, playback and finish notifications into buffering
// panels, bar states, reports and recoveries, holds playback inside the
// downloaded part of a task still downloading, checks the network before a
// remote movie plays, and saves the stop position through its manager.
// Before a movie it may show a pre-roll advert (a cached picture or video
// under a countdown; a tap opens the advertiser page) and reports its
// exposure (MoviePlayerViewAdvert.cpp).
// Only notifications of its current player reach it (filtered by sender).
//
// Main thread only. Make it with MoviePlayerView::create(); the manager owns
// it, it knows the manager unowned (registerManager / removeManager).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Common/KesAlertView.h"
#include "Classes/Common/NavigationView.h"
#include "Classes/UI/Player/AdvertisingEmbeddedPage.h"
#include "Classes/UI/Player/AdvtReportManager.h"
#include "Classes/UI/Player/AdvtViewDelegate.h"
#include "Classes/UI/Player/CountDownView.h"
#include "Classes/UI/Player/CountDownViewDelegate.h"
#include "Classes/UI/Player/PlayData.h"
#include "Classes/UI/Player/PlayManagerDelegate.h"
#include "Classes/UI/Player/PlayerBarController.h"
#include "Classes/UI/Player/PlayerDelegate.h"
#include "Classes/UI/Player/PlayerIndicatorView.h"
#include "Classes/UI/StatManager/PlayReportManager.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Timer.h"
#include "Platform/Media/MoviePlayer.h"
#include "Platform/UIKit/AlertViewDelegate.h"
#include "Platform/UIKit/Control.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/View.h"

class PlayReportMoviePlayer;

class MoviePlayerView : public kes::View,
                        public PlayerDelegate,
                        public kes::AlertViewDelegate,
                        public CountDownViewDelegate,
                        public AdvtViewDelegate {
 public:
  static constexpr double kPositionInterval = 1.0;
  static constexpr double kEndDelay = 1.5;
  static constexpr double kAutoHide = 5.0;
  static constexpr double kSeekDebounce = 0.1;
  static constexpr double kPositionRestart = 2.0;
  static constexpr double kRateReminderAfter = 240;
  static constexpr double kNearEnd = 3.0;
  static constexpr double kCountDownTick = 0.2;
  static constexpr double kHidePageRetry = 0.01;
  static kes::Rect advertSurfaceFrame() { return {0, 46, 1024, 624}; }
  static kes::Rect countDownFrame();

  static std::shared_ptr<MoviePlayerView> create();
  ~MoviePlayerView() override;

  // How players are made (tests stand in their own); empty: libmpv's.
  using PlayerMaker = std::function<std::shared_ptr<kes::MoviePlayer>()>;
  static void setPlayerMaker(PlayerMaker maker);

  bool idleTimerDisabled = false;
  double beginTime = 0;
  double currentPlayTime = -1.0;
  bool isFourceEnd = false;
  bool isFirstBufferFinished = false;
  bool isPlayerStoped = true;
  int uiPlayState = PlayerBarLoading;
  bool isPlayFinished = false;
  bool isAppActive = true;
  bool isFourcePauseAdvt = false;
  std::weak_ptr<KesAlertView> exitAlert;
  std::shared_ptr<PlayerIndicatorView> playIndicatorView;
  std::shared_ptr<NavigationView> navigationBar;
  std::shared_ptr<PlayerBarController> playerBarCtl;
  std::shared_ptr<kes::Control> overlay;
  std::shared_ptr<PlayData> playData;
  std::shared_ptr<kes::MoviePlayer> moviePlayer;
  PlayManagerDelegate* playManager = nullptr;   // not owned
  std::shared_ptr<PlayReportManager> playMovieReport;
  std::shared_ptr<CountDownView> countDownView;
  std::shared_ptr<kes::ImageView> advtImageView;
  std::shared_ptr<AdvertisingEmbeddedPage> advtEmbeddedPage;
  std::shared_ptr<AdvtReportManager> playAdvtReport;
  std::shared_ptr<kes::Timer> curPlayTimer, touchEventTimer, playEndTimer, slideTimer;

  // PlayerDelegate
  void registerManager(PlayManagerDelegate* manager) override { playManager = manager; }
  void removeManager() override { playManager = nullptr; }
  void startPlay(std::shared_ptr<PlayData> data) override;
  void setPlayerTitle(const std::string& title) override;
  void stopCurentPlay() override;
  void playFinish() override;
  PlayerBarController* getPlayerBarCtl() override { return playerBarCtl.get(); }
  void forceShowControlBar(bool autoHidden) override;
  void fourceShowIndicator(int type) override;
  void fourceHiddenIndicator() override;
  // The item could not start (its link failed, or it has no address): the
  // play-failed alert, or the no-network alert offline; either closes the player.
  void playFailedBeforeStart();

  // Handlers of the bars and the picture.
  void backbuttonPress();
  void playBtnPress();
  void pauseBtnPress();
  void preBtnPress();
  void nextBtnPress();
  void playbackSliderMoved(double value);
  void sliderMoveBegin();
  void sliderMoveEnd();
  void movieWindowTouched();
  void updatePlayBarWithUIPlayState(int state);

  bool isMovie() const { return playData && playData->playMovieData(); }
  bool isAdvert() const { return playData && playData->playAdvtData(); }

  // Positions in seconds (see the save rules in the source).
  double currentPosition() const;
  double playablePosition() const;
  double savePosition() const;

  void alertViewDidDismissWithButtonIndex(kes::AlertView& alertView, int buttonIndex) override;

  // The advert side.
  void showAdrtImage();
  void playAdrt_Inner();
  void initAdvtImageView();
  void startCountDown();
  void stopCountDown();
  void pauseCountDown();
  void resumeCountDown();
  std::shared_ptr<ADPublishUnitEntity> validAdEntity() const;
  std::optional<std::string> embeddedPageURL() const;
  void initAdvtEmbeddedPage();
  void showAdvertisingPage();
  void hiddenAdvertisingPage();
  void didCountDownBegin(CountDownView& view) override;
  void didCountDownTimeChanged(CountDownView& view, double elapsed) override;
  void didCountDownStoped(CountDownView& view, int reason, double useTime) override;
  void didAdvtViewClosed(int reason, double showTime) override;

 private:
  MoviePlayerView();
  void build();
  void observe();
  void wireBar();
  std::shared_ptr<MoviePlayerView> self();
  std::weak_ptr<MoviePlayerView> weakSelf();

  std::string managerMediaId() const { return playManager ? playManager->mediaId() : ""; }
  void bringPanelsToFront();
  static std::shared_ptr<kes::MoviePlayer> makePlayer();
  void startAdvert();
  void stopAdvert();
  void advertToBackground();
  void advertBecameActive();
  void advertPlaybackStateChanged();
  bool isLocalAddress() const;
  bool isLocalIncomplete() const;
  bool isFromOurPlayer(const kes::Notification& n) const;
  double playerPosition() const;   // 0 when not positive or unknown
  bool finishedTest() const;

  void startMovieAt(double t);
  void stopPlayer();
  void interruptMovie();
  void stopTimers();
  bool netCheck();
  bool downloadedCheck(double p);
  void showBufferIndicator(bool show);
  void showAlert(unsigned type);
  void performSeek(double value);
  void startPositionTimer();
  void positionTick();
  void startAutoHideTimer();
  void stopAutoHideTimer();
  void showBars();
  void hideBars();

  void loadStateChanged();
  void playbackStateChanged();
  void durationAvailable();
  void playbackDidFinish(int reason);
  void barNotification(const kes::Json& info);
  void didEnterBackground();
  void didBecomeActive();

  std::shared_ptr<PlayReportMoviePlayer> reportSource_;
  std::shared_ptr<kes::Timer> delayedPositionStart_;
  bool moviePlayed_ = false;                     // this item's movie has shown; only then is its position saved
  bool netChecking_ = false;                     // the network check's non-blocking guard
  int lastReportedSecond_ = 0;                   // the advert's last whole second reported
  std::shared_ptr<kes::Timer> hidePageRetry_;
};
