// The advert side of the player view: a cached picture or video under a
// countdown, the advertiser page a tap opens, and the exposure reports.
#include <cmath>

#include "Classes/UI/Player/ADPublishEntity.h"
#include "Classes/UI/Player/AdMaterialPlayInfo.h"
#include "Classes/UI/Player/MoviePlayerView.h"
#include "Classes/UI/Player/PlayerBarNotification.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Classes/Utility/SystemProperties.h"
#include "Platform/Foundation/RunLoop.h"

using namespace kes;

// Sits 10 points in from the right edge of the 1024-wide surface and 10 below its top (46 + 10 =
// 56). A view 100 wide would start at x = 1024 - 100 - 10 = 914.
Rect MoviePlayerView::countDownFrame() {
  const Size size = CountDownView::countDownViewSize();
  return {1024 - size.width - 10, 56, size.width, size.height};
}

// Clears the second counter before the countdown starts, because didCountDownTimeChanged reports
// only seconds above it. A kind other than video, the unknown one included, takes the picture
// path.
void MoviePlayerView::startAdvert() {
  lastReportedSecond_ = 0;
  playAdvtReport->setReportAdvtData(playData->playAdvtData());
  if (playData->playAdvtData()->advtType == PlayAdvtVideo) {
    playAdrt_Inner();
  } else {
    showAdrtImage();
  }
}

void MoviePlayerView::initAdvtImageView() {
  if (advtImageView) advtImageView->removeFromSuperview();
  auto advt = playData->playAdvtData();
  // An unreadable file leaves the surface empty; the countdown still runs.
  advtImageView = std::make_shared<ImageView>(advertSurfaceFrame());
  if (advt->material) advtImageView->setImage(Image::imageWithContentsOfFile(advt->material->savingPath));
  // showAdrtImage starts the countdown first, so its view is normally in place already and the
  // picture must go beneath it to leave the numbers visible.
  if (countDownView->superview() == this) {
    insertSubviewBelowSubview(advtImageView, countDownView.get());
  } else {
    addSubview(advtImageView);
  }
}

void MoviePlayerView::showAdrtImage() {
  // Holding the item keeps it alive, so the pointer comparison after startCountDown cannot mistake
  // a new item at a reused address for this one.
  const auto item = playData;
  startCountDown();
  if (playData != item) return;   // a refused countdown moved on to the movie
  initAdvtImageView();
  bringPanelsToFront();
  forceShowControlBar(false);
}

void MoviePlayerView::playAdrt_Inner() {
  auto advt = playData->playAdvtData();
  moviePlayer = makePlayer();
  // Without a player there is nothing to show, so the manager is told the advert is over and can
  // go on.
  if (!moviePlayer) {
    if (playManager) playManager->playComplete();
    return;
  }
  isPlayerStoped = false;
  moviePlayer->setShouldAutoplay(true);
  auto surface = moviePlayer->playerView();
  surface->setFrame(advertSurfaceFrame());
  insertSubviewAtIndex(surface, 0);
  bringPanelsToFront();
  const auto item = playData;
  // Starting may call playComplete before it returns. If the manager has then switched items,
  // moviePlayer no longer belongs to this advert, so the address is set only after the check
  // below.
  startCountDown();
  if (playData != item) return;
  moviePlayer->setContentURL("file://" + (advt->material ? advt->material->savingPath : std::string()));
  moviePlayer->prepareToPlay();
  moviePlayer->play();
  forceShowControlBar(false);
}

// Does nothing once play has finished or when the item is no advert. A countdown that refuses to
// start counts as a finished advert, so callers must compare playData afterwards before touching
// the item.
void MoviePlayerView::startCountDown() {
  if (isPlayFinished || !isAdvert()) return;
  countDownView->setFrame(countDownFrame());
  addSubview(countDownView);
  if (!countDownView->startWtihDuration(playData->playAdvtData()->duration, kCountDownTick) && playManager)
    playManager->playComplete();
}

void MoviePlayerView::stopCountDown() {
  countDownView->removeFromSuperview();
  countDownView->stop();
}

void MoviePlayerView::pauseCountDown() { countDownView->pause(); }

void MoviePlayerView::resumeCountDown() { countDownView->resume(); }

// Takes down everything an advert may have put up, and each step tolerates its part being absent,
// so it serves pictures and videos alike. The local copy of the player keeps it alive after the
// member is cleared, until it is stopped and its surface removed.
void MoviePlayerView::stopAdvert() {
  hiddenAdvertisingPage();
  stopCountDown();
  if (advtImageView) {
    advtImageView->removeFromSuperview();
    advtImageView.reset();
  }
  if (auto player = moviePlayer) {
    moviePlayer.reset();   // its finish notification no longer reaches us
    player->stop();
    player->playerView()->removeFromSuperview();
  }
  isPlayerStoped = true;
}

// Undoes a pause that the advert side did not ask for, so the video keeps pace with its countdown.
// A pause made for the advertiser page stands, because isFourcePauseAdvt is set by then.
void MoviePlayerView::advertPlaybackStateChanged() {
  if (!moviePlayer || isFourcePauseAdvt) return;
  if (moviePlayer->playbackState() == MoviePlaybackState::Paused) moviePlayer->play();
}

// Drops the player but leaves advtImageView in place; advertBecameActive starts the advert over,
// and initAdvtImageView then replaces the old picture.
void MoviePlayerView::advertToBackground() {
  if (auto player = moviePlayer) {
    moviePlayer.reset();
    player->stop();
    player->playerView()->removeFromSuperview();
  }
  stopCountDown();
  hiddenAdvertisingPage();
}

// Begins the advert again from its start with the full duration, so its seconds are reported anew
// from 1.
void MoviePlayerView::advertBecameActive() {
  isFourcePauseAdvt = false;
  lastReportedSecond_ = 0;
  if (playData->playAdvtData()->advtType == PlayAdvtVideo) {
    playAdrt_Inner();
  } else {
    showAdrtImage();
  }
}

// --- Countdown ----------------------------------------------------------------

void MoviePlayerView::didCountDownBegin(CountDownView&) { playAdvtReport->playStartMediaId(managerMediaId()); }

// Every whole second crossed since the last tick is reported once, however
// late the tick that crosses it fires.
void MoviePlayerView::didCountDownTimeChanged(CountDownView&, double elapsed) {
  // Converting a NaN or an infinity to int is undefined, so such a tick is ignored.
  if (!std::isfinite(elapsed)) return;
  // The small addition lets a sum of 0.2 s ticks that lands just under a whole second, such as
  // 2.9999999, count as 3; the cap keeps the value within int. With 2 reported last and 4.3
  // elapsed, the loop reports 3 and 4.
  const int whole = int(std::min(std::floor(elapsed + 1e-6), 1e9));
  while (lastReportedSecond_ < whole) {
    ++lastReportedSecond_;
    playAdvtReport->playPos(lastReportedSecond_, managerMediaId());
  }
}

// The end is reported for every reason, but only a countdown that ran out moves the manager on.
// Code that stops it early, such as didAdvtViewClosed, must call playComplete itself.
void MoviePlayerView::didCountDownStoped(CountDownView&, int reason, double useTime) {
  playAdvtReport->playEnd(useTime, managerMediaId());
  if (reason == CountDownRanOut && playManager) playManager->playComplete();
}

// --- Advertiser page ------------------------------------------------------------

std::shared_ptr<ADPublishUnitEntity> MoviePlayerView::validAdEntity() const {
  return isAdvert() ? AdvtReportManager::validAdEntity(playData->playAdvtData()) : nullptr;
}

// Fills the "mid" and "mac" fields in a copy, so the unit's own link keeps its form for the next
// call. Without a valid unit or a link there is no page to open.
std::optional<std::string> MoviePlayerView::embeddedPageURL() const {
  auto unit = validAdEntity();
  if (!unit || unit->webPageLink.empty()) return std::nullopt;
  std::string link = unit->webPageLink;
  KSAdvtReport::fillFirst(link, "mid", managerMediaId());
  KSAdvtReport::fillFirst(link, "mac", SystemProperties::macAddress());
  return link;
}

void MoviePlayerView::initAdvtEmbeddedPage() {
  if (advtEmbeddedPage) {
    // The delegate is detached before hiding so that closing the old page cannot reach
    // didAdvtViewClosed and act on the current advert.
    advtEmbeddedPage->advtDelegate.reset();
    advtEmbeddedPage->hideAdvEmbeddedPage(false);
    advtEmbeddedPage.reset();
  }
  auto link = embeddedPageURL();
  if (!link) return;
  advtEmbeddedPage = AdvertisingEmbeddedPage::create();
  advtEmbeddedPage->setAdvtDelegate(std::static_pointer_cast<AdvtViewDelegate>(self()));
  advtEmbeddedPage->setAdvtEmbeddedPageAdvUrl(*link);
}

void MoviePlayerView::showAdvertisingPage() {
  if (isPlayFinished || !CurrentNetType::netWorkAccessable() || advtEmbeddedPage || !embeddedPageURL()) return;
  initAdvtEmbeddedPage();
  if (!advtEmbeddedPage) return;
  pauseCountDown();
  // Must be set before the pause below, or advertPlaybackStateChanged would see the paused state
  // and start the video again.
  isFourcePauseAdvt = true;
  if (moviePlayer) moviePlayer->pause();
  advtEmbeddedPage->showAdvEmbeddedPage(*this);
}

// Hides the page, trying again every 0.01 s for as long as the page refuses. Any waiting retry is
// cancelled first, so at most one is pending, and the timer's weak reference does not keep the
// view alive.
void MoviePlayerView::hiddenAdvertisingPage() {
  if (hidePageRetry_) hidePageRetry_->invalidate();
  hidePageRetry_.reset();
  if (!advtEmbeddedPage) return;
  if (advtEmbeddedPage->hideAdvEmbeddedPage(false)) return;
  auto weak = weakSelf();
  hidePageRetry_ = RunLoop::main().schedule(kHidePageRetry, false, [weak] {
    if (auto v = weak.lock()) v->hiddenAdvertisingPage();
  });
}

void MoviePlayerView::didAdvtViewClosed(int reason, double showTime) {
  // Moving the page out clears the member at once, so hiddenAdvertisingPage finds nothing to hide
  // if playComplete leads there, while the local keeps the page alive until this handler returns.
  auto page = std::move(advtEmbeddedPage);   // dropped for every reason
  if (reason != AdvtViewClosedByUser || !isAdvert() || isPlayFinished) return;
  auto unit = validAdEntity();
  const double force = unit ? unit->forceTime() : ADPublishUnitEntity::kDefaultInnerWebForceTime;
  // A visit long enough stands in for the rest of the advert. With a force time of 10 s, closing
  // after 12 s goes on to the next item, while closing after 4 s resumes the video and the
  // countdown.
  if (showTime >= force) {
    stopCountDown();
    if (playManager) playManager->playComplete();
    return;
  }
  isFourcePauseAdvt = false;
  if (moviePlayer) moviePlayer->play();
  resumeCountDown();
}
