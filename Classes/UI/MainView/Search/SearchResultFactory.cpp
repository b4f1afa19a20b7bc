/*
 * Holds the current results page and decides how a new search replaces it. createSRView() stores
 * the search words, then makes a first page, slides one in over a detail page, or schedules a
 * delayed replacement. The page itself drives the rest by notification: the push handler moves its
 * view from the window to the navigation stack, and the pop handler empties the stack and forgets
 * the page. Observers are registered before a sliding page is made and removed on pop, so each
 * such page starts with them in place.
 */
#include "Classes/UI/MainView/Search/SearchResultFactory.h"

#include "Classes/UI/MainView/MainViewControllerBase.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MainView/Search/SearchResultViewController.h"
#include "Classes/UI/MediaPage/MediaPageViewController.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"

namespace {

kes::NavigationController* mainNavigation(const std::shared_ptr<kes::ViewController>& main) {
  return main ? main->navigationController() : nullptr;
}

// The root view of the key window, over everything the stack shows.
std::shared_ptr<kes::View> windowRootView(const std::shared_ptr<kes::ViewController>& main) {
  kes::Window* window = kes::Window::keyWindow();
  if (window && window->rootViewController()) return window->rootViewController()->view();
  return main ? main->view() : nullptr;
}

}  // namespace

std::shared_ptr<SearchResultFactory>& SearchResultFactory::instance() {
  // Built with new because the constructor is private and out of reach of make_shared. The shared
  // pointer is what addObserver() is given as the observer.
  static std::shared_ptr<SearchResultFactory> factory(new SearchResultFactory());
  return factory;
}

SearchResultFactory& SearchResultFactory::shareInstance() { return *instance(); }

std::shared_ptr<kes::ViewController> SearchResultFactory::getMainViewController() {
  return std::dynamic_pointer_cast<kes::ViewController>(MenuManager::sharedInstance()->mainViewController.lock());
}

// ---- starting a search ----

void SearchResultFactory::createSRView(const std::string& key, const std::string& keyType) {
  // Stored before any branch because the delayed replacement reads them when it fires, not when it
  // is scheduled. If "a" is searched and "b" follows 0.1 s later, both timers build their page
  // with "b".
  key_ = key;
  type_ = keyType;
  if (!srViewController) {
    createSRViewController(false);
    return;
  }
  kes::NavigationController* navigation = mainNavigation(getMainViewController());
  auto top = navigation ? navigation->topViewController() : nullptr;
  if (std::dynamic_pointer_cast<MediaPageViewController>(top)) {
    // Forgetting the old page first means a late push notification from it no longer matches
    // srViewController.
    srViewController.reset();
    removeObservers();
    createSRViewController(false);
    return;
  }
  delayForRefrash();
}

void SearchResultFactory::delayForRefrash() {
  kes::RunLoop::main().schedule(kRefreshDelay, false, [] {
    SearchResultFactory& factory = shareInstance();
    if (factory.srViewController) factory.srViewController->view()->removeFromSuperview();
    factory.srViewController.reset();
    factory.createSRViewController(true);
  });
}

void SearchResultFactory::createSRViewController(bool ifExist) {
  if (!ifExist) {
    registNotifyForRealPush();
    registNotifyForRealPop();
  }
  // A replacement gets no parent view and registers nothing here, since delayForRefrash() leaves
  // the existing observers in place.
  auto parent = ifExist ? nullptr : windowRootView(getMainViewController());
  srViewController = SearchResultViewController::initWithSuperView(parent, key_, type_, ifExist);
}

// ---- notifications ----

void SearchResultFactory::registNotifyForRealPush() {
  // Removing first keeps a single registration when one is left over, for example after
  // releaseSRView(), which does not remove observers. A double one would push the page twice.
  kes::NotificationCenter::defaultCenter().removeObserver(this, kPushNotification);
  kes::NotificationCenter::defaultCenter().addObserver(
      instance(), kPushNotification, [](const kes::Notification& note) { shareInstance().doRealPushSRViewController(note); });
}

void SearchResultFactory::registNotifyForRealPop() {
  kes::NotificationCenter::defaultCenter().removeObserver(this, kPopNotification);
  kes::NotificationCenter::defaultCenter().addObserver(instance(), kPopNotification,
                                                       [](const kes::Notification&) { doRealPopSRViewController(); });
}

void SearchResultFactory::removeObservers() { kes::NotificationCenter::defaultCenter().removeObserver(this); }

void SearchResultFactory::doRealPushSRViewController(const kes::Notification& notification) {
  // The cast is unchecked, so whoever posts this notification must pass a
  // SearchResultViewController or null as its object.
  auto page = std::static_pointer_cast<SearchResultViewController>(notification.object);
  if (!page) return;
  // Done before the check below, so that a replaced page's view also leaves the window.
  page->view()->removeFromSuperview();
  if (page != srViewController) return;   // replaced while it slid in
  if (kes::NavigationController* navigation = mainNavigation(getMainViewController()))
    navigation->pushViewController(page, false);
}

void SearchResultFactory::doRealPopSRViewController() {
  SearchResultFactory& factory = shareInstance();
  // The stack is popped while the factory still owns the page; the reset afterwards makes the next
  // createSRView() start with a first page.
  if (kes::NavigationController* navigation = mainNavigation(getMainViewController()))
    navigation->popToRootViewControllerAnimated(false);
  factory.srViewController.reset();
  factory.removeObservers();
}

void SearchResultFactory::releaseSRView() {
  if (!srViewController) return;
  // Takes the view off its parent and drops the factory's pointer, but leaves the navigation stack
  // alone.
  srViewController->view()->removeFromSuperview();
  srViewController.reset();
}

void SearchResultFactory::resetForTesting() {
  srViewController.reset();
  removeObservers();
  key_.clear();
  type_.clear();
}
