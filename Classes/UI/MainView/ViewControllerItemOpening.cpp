// The main screen's card opening: a title card zooms into its detail page
// and the page's back button zooms back into the card's place; a live card
// is resolved (mpurl play list, else purl, else ksp) and played full screen.
#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/UI/Player/PushMpurlDistribute.h"
#include "Classes/UI/Player/PushPlayListItemEntity.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/UI/MainView/CardZoomViews.h"
#include "Classes/UI/MainView/Cards/EntertainmentTypeView.h"
#include "Classes/UI/MainView/Cards/ItemViewBase.h"
#include "Classes/UI/MainView/UILandscapeTableView.h"
#include "Classes/UI/MainView/ViewController.h"
#include "Classes/UI/MediaPage/MediaPageViewController.h"
#include "Classes/UI/Player/KspContentEntity.h"
#include "Classes/UI/Player/KspDistribute.h"
#include "Classes/UI/Player/KspEntity.h"
#include "Classes/UI/Player/PlayLinkResolver.h"
#include "Classes/UI/Player/PlayManagerBase.h"
#include "Classes/UI/Player/PlayManagerFactory.h"
#include "Classes/Utility/CommonApi.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/UIKit/NavigationController.h"

namespace {

// Both zooms get this corner, so the closing zoom starts from the place where the opening one left
// the snapshot.
constexpr kes::Point kSnapshotCorner{20, 60};

}  // namespace

void ViewController::pressMediaItem(const std::shared_ptr<ItemViewBase>& card) { pressMediaItemX(card); }

void ViewController::pressLiveItem(const std::shared_ptr<ItemViewBase>& card) { pressLiveItemX(card); }

// ---- title cards ----

void ViewController::pressMediaItemX(const std::shared_ptr<ItemViewBase>& card) {
  // Logged ahead of the guard, so ignored taps show up in the log as well.
  if (card) kes::Log::line(card->description());
  // isPressMark drops taps while a zoom is running. A second tap would overwrite the recorded
  // rectangle and snapshot and push a second page. completedAnimatePicAndFrame lowers the mark
  // again.
  if (isPressMark || !card || !card->pictureView()) return;
  isPressMark = true;
  AnimatePicAndFrameBiggerToLeftTopItemView(card);
}

void ViewController::AnimatePicAndFrameBiggerToLeftTopItemView(const std::shared_ptr<ItemViewBase>& card) {
  const std::shared_ptr<kes::View>& host = view();
  // A card's frame is relative to its superview, while the zoom runs in the main view, so the
  // rectangle is converted first. With a plain shift, a card at (10, 20) in a superview placed at
  // (100, 200) gives (110, 220). A card without a superview keeps its frame as it is.
  const kes::Rect rect = card->superview() ? card->superview()->convertRectToView(card->frame(), host.get()) : card->frame();
  const kes::Image snapshot = CommonApi::imageWithView(*card, 0, 0, 0, 0);
  // Recorded for the way back: didMediaPageViewControllerBackBtnClicked reads these fields to zoom
  // into the same place.
  aniImageRect = aniItemRect = rect;
  aniItemImage = snapshot;
  aniDesView = host;

  std::weak_ptr<ViewController> self = weakSelf();
  // The screen is captured weakly, so a running zoom does not keep it alive. The card is captured
  // strongly because its title and id are read only when the zoom has ended.
  CardZoomViews::zoomIntoPage(host, rect, snapshot, kSnapshotCorner, kZoomSeconds, [self, card] {
    if (auto screen = self.lock()) screen->completedAnimatePicAndFrame(card);
  });
}

void ViewController::completedAnimatePicAndFrame(const std::shared_ptr<ItemViewBase>& card) {
  isPressMark = false;
  auto page = std::make_shared<MediaPageViewController>();
  page->setMediaName(card->titleText());
  page->setMediaId(card->mid);
  page->setDelegate(std::static_pointer_cast<ViewController>(shared_from_this()));
  // Pushed without animation because the zoom has already served as the transition.
  if (kes::NavigationController* navigation = navigationController()) navigation->pushViewController(page, false);
}

void ViewController::didMediaPageViewControllerBackBtnClicked(MediaPageViewController& page) {
  // The page never pops itself: without a recorded card it is still popped.
  if (kes::NavigationController* navigation = page.navigationController()) navigation->popViewControllerAnimated(false);
  auto host = aniDesView.lock();
  // Without a snapshot, or with the host view gone, there is nothing to zoom. The state is still
  // cleared so that nothing stale reaches the next closing.
  if (aniItemImage.isNull() || !host) {
    clearAniVariety();
    return;
  }
  const kes::Rect card = aniItemRect;
  kes::Log::format("%f, %f, %f, %f", card.x(), card.y(), card.width(), card.height());

  std::weak_ptr<ViewController> self = weakSelf();
  // The card rectangle is shrunk by 4 points on the left, top and right and by 3 at the bottom:
  // (100, 200, 150, 220) becomes (104, 204, 142, 213). aniImageRect goes along at full size. The
  // recorded state is cleared only when the zoom reports its end.
  CardZoomViews::zoomBackToCard(host, aniItemImage, kSnapshotCorner,
                                {card.x() + 4, card.y() + 4, card.width() - 8, card.height() - 7}, aniImageRect,
                                kZoomSeconds, [self] {
                                  if (auto screen = self.lock()) screen->clearAniVariety();
                                });
}

// A null snapshot is what the back handler takes as "no card recorded", so after this call a
// closing page is popped without a zoom.
void ViewController::clearAniVariety() {
  aniImageRect = aniItemRect = kes::Rect();
  aniItemImage = kes::Image();
  aniDesView.reset();
}

// ---- live cards ----

void ViewController::pressLiveItemX(const std::shared_ptr<ItemViewBase>& card) {
  // Checked before any state changes, so a tap without a network leaves nothing to undo.
  if (!CurrentNetType::netWorkAccessable()) {
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NoNetwork);
    return;
  }
  auto live = std::dynamic_pointer_cast<EntertainmentTypeView>(card);
  // The cast yields null for a null card and for other card types. A pushMpurlDistribute that is
  // still set means a play list is being looked up or played, and further taps are dropped until
  // clearMoviePlayer releases it.
  if (!live || pushMpurlDistribute) return;
  if (!live->mpurl.empty()) {
    // The answer arrives later and carries neither id nor title, so the card is kept for
    // ReloadDataPushMpurl to read them. The purl branch passes both at once and needs no kept
    // card.
    retainItemForPlay = live;
    downMpurl(live->mpurl);
  } else if (!live->purl.empty()) {
    playMicVideo(live->mid, live->titleText(), {live->purl});
  } else if (!live->ksp.empty()) {
    retainItemForPlay = live;
    downKsp(live->ksp);
  } else {
    PlayLinkResolver::tellFailure();   // a card without an address to play
  }
}

void ViewController::downMpurl(const std::string& address) {
  if (listpageView) listpageView->createWaitView();
  pushMpurlDistribute = std::make_shared<PushMpurlDistribute>();
  // The delegate is set before the request starts, so even an immediate answer finds its receiver.
  // The cast goes through ViewController because the two base classes are unrelated to each other.
  pushMpurlDistribute->reloadDelegate = std::static_pointer_cast<UIReloadDataDelegate>(
      std::static_pointer_cast<ViewController>(shared_from_this()));
  pushMpurlDistribute->requestForPushMpurlData(address);
}

void ViewController::downKsp(const std::string& link) {
  if (listpageView) listpageView->createWaitView();
  kspDistribute_ = std::make_shared<KspDistribute>();
  kspDistribute_->reloadDelegate = std::static_pointer_cast<UIReloadDataDelegate>(
      std::static_pointer_cast<ViewController>(shared_from_this()));
  kspDistribute_->loadKspData(link);
}

void ViewController::ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) {
  // Comes before the null check, so the wait view put up by downMpurl or downKsp goes away even
  // when the answer is empty.
  if (listpageView) listpageView->removeWaitView();
  if (!entity) return;
  if (entity->dataType == KspDistribute::kRequestType) ReloadDataKsp(*entity);
  else if (entity->dataType == 25) ReloadDataPushMpurl(*entity);
}

// A play list without addresses, a failure and a cancellation all end the
// look-up, so that later live cards open again.
void ViewController::ReloadDataPushMpurl(const DisToUIDelegateEntity& entity) {
  std::vector<std::string> urls;
  // The list stays empty unless the request succeeded and a play list exists, so the one emptiness
  // test below covers failure, missing data and addresses that were all filtered out. Of three
  // addresses with one rejected, the other two are played in their order.
  if (entity.returnType == 0 && pushMpurlDistribute && pushMpurlDistribute->playlistEntity)
    urls = pushMpurlDistribute->playlistEntity->urlTexts();
  // Only web addresses reach the player: a play list is outside input.
  std::erase_if(urls, [](const std::string& url) { return !kes::HttpRequest::isWebAddress(url); });
  if (urls.empty() || !retainItemForPlay) {
    // A returnType of 2 ends the look-up without a message; other results without a usable address
    // are reported.
    if (retainItemForPlay && entity.returnType != 2) PlayLinkResolver::tellFailure();
    clearMoviePlayer();
    return;
  }
  playMicVideo(retainItemForPlay->mid, retainItemForPlay->titleText(), urls);
}

void ViewController::ReloadDataKsp(const DisToUIDelegateEntity& entity) {
  std::optional<std::string> url;
  // Only the first address of the ksp answer is used, and it must pass the same web address test
  // as a play list entry.
  if (entity.returnType == 0 && kspDistribute_ && kspDistribute_->kspEntity) url = kspDistribute_->kspEntity->firstUrl();
  if (url && !kes::HttpRequest::isWebAddress(*url)) url.reset();
  if (!url || !retainItemForPlay) {
    if (retainItemForPlay && entity.returnType != 2) PlayLinkResolver::tellFailure();
    clearKspState();
    return;
  }
  playMicVideo(retainItemForPlay->mid, retainItemForPlay->titleText(), {*url});
}

// The play list, purl and ksp routes all meet here. The manager is held in a member so that it
// outlives this call while the film plays.
void ViewController::playMicVideo(const std::string& mediaId, const std::string& mediaName,
                                  const std::vector<std::string>& urls) {
  playmanager = PlayManagerFactory::shareInstance().createManagerByMovieSrcType(8);
  if (!playmanager) return;
  playmanager->setMoviePlayerDelegate(std::static_pointer_cast<MoviePlayerDelegate>(
      std::static_pointer_cast<ViewController>(shared_from_this())));
  if (!playmanager->startPlayWithMediaId(mediaId, mediaName, urls)) {
    // mediaId may refer into the retained card, which this call can release, so it must not be
    // used from here on.
    clearMoviePlayer();
    PlayLinkResolver::tellFailure();
  }
}

void ViewController::didMoviePlayerExist(PlayManagerBase&, bool) {
  // Either route may have started the film, so the state of both is released. The second call
  // finds shared fields already null, which does no harm.
  clearMoviePlayer();
  clearKspState();
}

// Releasing pushMpurlDistribute is what lets pressLiveItemX accept taps again.
void ViewController::clearMoviePlayer() {
  playmanager.reset();
  pushMpurlDistribute.reset();
  retainItemForPlay.reset();
}

void ViewController::clearKspState() {
  playmanager.reset();
  kspDistribute_.reset();
  retainItemForPlay.reset();
}
