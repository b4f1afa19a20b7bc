/*
 * Owns the hot-apps page from its creation until it has slid out. createPopAppView starts the
 * page's request and listens for its two notifications; the first moves the page onto the main
 * navigation stack, the second takes it off, ends the listening and releases the page.
 */
#include "Classes/UI/Player/PopAppFactory.h"

#include "Classes/UI/MainView/MainViewControllerBase.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/Player/PopAppViewController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/NavigationController.h"

namespace {
// Null when there is no main controller or it sits in no navigation controller; callers must
// check.
kes::NavigationController* mainNavigation() {
  auto main = std::dynamic_pointer_cast<kes::ViewController>(MenuManager::sharedInstance()->mainViewController.lock());
  return main ? main->navigationController() : nullptr;
}
}  // namespace

std::shared_ptr<PopAppFactory> PopAppFactory::shareInstance() {
  // Made once under the compiler's lock for statics.
  static auto* instance = new std::shared_ptr<PopAppFactory>(std::make_shared<PopAppFactory>());
  return *instance;
}

void PopAppFactory::createPopAppView() {
  popAppViewController = std::make_shared<PopAppViewController>();
  popAppViewController->init();
  popAppViewController->requestAndShow();
  auto& center = kes::NotificationCenter::defaultCenter();
  std::weak_ptr<PopAppFactory> weakSelf = shared_from_this();
  // The handlers capture a weak pointer, so the registration does not keep the factory alive.
  center.addObserver(weakSelf, PopAppViewController::kPushNotification, [weakSelf](const kes::Notification&) {
    if (auto factory = weakSelf.lock()) factory->doRealPushAppViewController();
  });
  center.addObserver(weakSelf, PopAppViewController::kPopNotification, [weakSelf](const kes::Notification&) {
    if (auto factory = weakSelf.lock()) factory->doRealPopAppViewController();
  });
}

void PopAppFactory::doRealPushAppViewController() {
  if (!popAppViewController) return;
  // The page slid in as a subview of the window's root view; it is detached there before the
  // navigation controller takes it over.
  popAppViewController->view()->removeFromSuperview();
  // Not animated, as the slide has already been shown.
  if (auto* navigation = mainNavigation()) navigation->pushViewController(popAppViewController, false);
}

void PopAppFactory::doRealPopAppViewController() {
  if (auto* navigation = mainNavigation()) navigation->popToRootViewControllerAnimated(false);
  // Drops both observers, so that the next createPopAppView does not leave each notification
  // handled twice.
  kes::NotificationCenter::defaultCenter().removeObserver(this);
  popAppViewController.reset();
}
