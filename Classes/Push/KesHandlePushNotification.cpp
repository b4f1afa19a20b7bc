/*
 * Carries a notice through up to two requests to a page or a player. The payload's id goes to the
 * first distributor, whose answer returns through ReloadDataWithType and either opens a page,
 * plays one address or starts the second distributor, which comes back the same way with a list.
 * The waiting prompt spans this chain, so the branches that open, play or fail take it down
 * themselves. The members keep the distributors, the page and the play manager alive between these
 * callbacks.
 */
#include "Classes/Push/KesHandlePushNotification.h"

#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/Push/PushDistribute.h"
#include "Classes/UI/Player/PushMpurlDistribute.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/UI/MediaPage/MediaPageViewController.h"
#include "Classes/UI/MediaPage/WeakMediaPageDelegate.h"
#include "Classes/UI/Player/PlayLinkResolver.h"
#include "Classes/UI/Player/PlayManagerFactory.h"
#include "Classes/UI/StatManager/BaseInfoReportManager.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Window.h"

namespace {

constexpr double kScreenWidth = 1024;
constexpr double kScreenHeight = 768;

// Null without a key window or when its root is another kind of controller; callers have to test
// for it.
kes::NavigationController* mainNavigation() {
  kes::Window* window = kes::Window::keyWindow();
  return window ? dynamic_cast<kes::NavigationController*>(window->rootViewController().get()) : nullptr;
}

kes::View* rootView() {
  kes::Window* window = kes::Window::keyWindow();
  return window && window->rootViewController() ? window->rootViewController()->view().get() : nullptr;
}

}  // namespace

// Needs a shared_ptr that already owns this handler, since weak_from_this() is empty in a
// constructor; hence a separate step, run on first use. The weak link keeps handler and
// distributor from owning each other.
void KesHandlePushNotification::init() {
  pushDistribute = std::make_shared<PushDistribute>();
  pushDistribute->reloadDelegate = weak_from_this();
}

// A missing "customdata", a missing "msgID" and a value with no text form all end as the empty
// string, which the caller treats as nothing to ask.
std::string KesHandlePushNotification::msgIDOf(const kes::Json& payload) {
  const kes::Json custom = kes::JsonValue::object(payload, "customdata");
  const kes::Json* id = kes::JsonValue::find(custom, "msgID");
  return id ? kes::JsonValue::asText(*id).value_or("") : "";
}

// The order matters: the boot report goes out even when offline, while the network test comes
// before exitPlay(), so an offline notice leaves a running player alone. A notice without an id
// still closes the player, but shows no waiting prompt.
void KesHandlePushNotification::HandleNotificationWhenActive(const kes::Json& payload, bool launching, bool forgroud) {
  if (!forgroud) {
    BaseInfoReportManager::sharedInstance().onStartBooting(2);
    BaseInfoReportManager::sharedInstance().onAppEnterForeground();
  }
  if (!CurrentNetType::netWorkAccessable()) return;
  if (auto current = PlayManagerFactory::shareInstance().currentManager()) current->exitPlay();
  const std::string msgID = msgIDOf(payload);
  if (msgID.empty()) return;
  KesPrompt::sharedInstance().showPromptWithType(KesPromptType::Waiting);
  if (!pushDistribute) init();
  pushDistribute->requestForPushData(msgID);
}

// Both distributors report here, so dataType tells whose answer it is; any other type is ignored.
void KesHandlePushNotification::ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) {
  if (!entity) return;
  if (entity->dataType == static_cast<int>(PushDistribute::kPushDataType)) return pushDataAnswered(*entity);
  if (entity->dataType == static_cast<int>(PushMpurlDistribute::kPlayListType)) return playListAnswered(*entity);
}

void KesHandlePushNotification::requestFailed() {
  KesPrompt::sharedInstance().hidePromptWithType(KesPromptType::Waiting);
  KesPrompt::sharedInstance().showPromptWithType(KesPromptType::ConnectionFailed);
  kes::Log::line("push request failed!");
}

void KesHandlePushNotification::pushDataAnswered(const DisToUIDelegateEntity& entity) {
  if (entity.returnType == 1) return requestFailed();
  if (entity.returnType != 0) {
    kes::Log::line("push reloadData error!");
    return;
  }
  auto data = pushDistribute->pushDataEntity;
  // An answer that holds none of the three keys ends quietly: the prompt goes and nothing opens.
  if (!data || !(data->hasMid || data->hasPurl || data->hasMpurl)) {
    KesPrompt::sharedInstance().hidePromptWithType(KesPromptType::Waiting);
    return;
  }
  // The first key held wins, in the order mid, purl, mpurl: an answer with both mid and purl opens
  // the page and plays nothing. The mpurl branch leaves the waiting prompt up, because
  // playListAnswered takes it down.
  if (data->hasMid) {
    KesPrompt::sharedInstance().hidePromptWithType(KesPromptType::Waiting);
    return openMediaPage(data->mid);
  }
  if (data->hasPurl) {
    KesPrompt::sharedInstance().hidePromptWithType(KesPromptType::Waiting);
    return playAddresses({data->purl});
  }
  pushMpurlDistribute = std::make_shared<PushMpurlDistribute>();
  pushMpurlDistribute->reloadDelegate = weak_from_this();
  pushMpurlDistribute->requestForPushMpurlData(data->mpurl);
}

void KesHandlePushNotification::playListAnswered(const DisToUIDelegateEntity& entity) {
  if (entity.returnType != 0) return requestFailed();
  KesPrompt::sharedInstance().hidePromptWithType(KesPromptType::Waiting);
  std::vector<std::string> urls;
  // Without a first entry the list stays empty and still goes to playAddresses, which handles the
  // case of nothing to play.
  if (pushMpurlDistribute && pushMpurlDistribute->playlistEntity) urls = pushMpurlDistribute->playlistEntity->urlTexts();
  for (const auto& url : urls) kes::Log::format("====str:%s====", url.c_str());
  playAddresses(urls);
}

// Addresses that are not http or https are dropped: a notice is outside input
// and the player must only ever be handed web streams.
void KesHandlePushNotification::playAddresses(const std::vector<std::string>& addresses) {
  // Tested again because the connection may have gone since the notice arrived, while the answers
  // were on their way.
  if (!CurrentNetType::netWorkAccessable()) {
    kes::Log::line("netWork unAccessable!");
    PlayLinkResolver::tellFailure();
    return;
  }
  std::vector<std::string> web;
  for (const auto& address : addresses) {
    if (kes::HttpRequest::isWebAddress(address)) web.push_back(address);
    else kes::Log::line("push: not a web address, not played: " + address);
  }
  // Held in the member before the start, because the player outlives this call; a refused start
  // releases it again.
  playManager = PlayManagerFactory::shareInstance().createManagerByMovieSrcType(kAddressListSource);
  if (!playManager) return;
  playManager->setMoviePlayerDelegate(weak_from_this());
  if (!playManager->startPlayWithMediaId("mid", "", web)) {   // no address to play: say so
    playManager.reset();
    PlayLinkResolver::tellFailure();
  }
}

// The page's view first slides over the root view as a plain subview, from x = 1024 to x = 0; only
// then does mediaPageSlidIn hand the controller to the navigation stack. The animation blocks hold
// weak references, so they prolong neither the view nor the handler.
void KesHandlePushNotification::openMediaPage(const std::string& mid) {
  kes::View* root = rootView();
  if (!root) return;
  mediaPage = std::make_shared<MediaPageViewController>();
  mediaPage->setMediaId(mid);
  // The handler keeps the page: the page must not keep the handler.
  mediaPage->setDelegate(std::make_shared<WeakMediaPageDelegate>(
      std::static_pointer_cast<MediaPageViewControllerDelegate>(shared_from_this())));
  auto view = mediaPage->view();
  view->setFrame(kes::Rect(kScreenWidth, 0, kScreenWidth, kScreenHeight));
  root->addSubview(view);
  std::weak_ptr<KesHandlePushNotification> weak = weak_from_this();
  std::weak_ptr<kes::View> moving = view;
  kes::View::animate(
      kSlideSeconds,
      [moving] {
        if (auto v = moving.lock()) v->setFrame(kes::Rect(0, 0, kScreenWidth, kScreenHeight));
      },
      [weak](bool) {
        if (auto self = weak.lock()) self->mediaPageSlidIn();
      });
}

void KesHandlePushNotification::mediaPageSlidIn() {
  if (!mediaPage) return;
  // The view leaves the root view before the push, which is not animated because the slide has
  // already been shown.
  mediaPage->view()->removeFromSuperview();
  if (auto* navigation = mainNavigation()) navigation->pushViewController(mediaPage, false);
}

// The first controller's view is put beneath the page, so that the slide to the right uncovers it
// instead of an empty background. The real pop follows unanimated once the slide ends, and it
// happens even if the handler has gone by then; only releasing the page needs the handler.
void KesHandlePushNotification::didMediaPageViewControllerBackBtnClicked(MediaPageViewController& page) {
  auto* navigation = mainNavigation();
  auto view = page.view();
  if (navigation && !navigation->viewControllers().empty() && view->superview()) {
    view->superview()->insertSubviewBelowSubview(navigation->viewControllers().front()->view(), view.get());
  }
  std::weak_ptr<kes::View> moving = view;
  std::weak_ptr<KesHandlePushNotification> weak = weak_from_this();
  kes::View::animate(
      kSlideSeconds,
      [moving] {
        if (auto v = moving.lock()) v->setFrame(kes::Rect(kScreenWidth, 0, kScreenWidth, kScreenHeight));
      },
      [weak](bool) {
        auto self = weak.lock();
        if (auto* nav = mainNavigation()) nav->popToRootViewControllerAnimated(false);
        if (self) self->mediaPage.reset();
      });
}

void KesHandlePushNotification::didMoviePlayerExist(PlayManagerBase& manager, bool mediaPlayed) {
  // Compared by address, so a late exit from an earlier player does not release the one a newer
  // notice has started.
  if (playManager.get() == &manager) playManager.reset();
}
