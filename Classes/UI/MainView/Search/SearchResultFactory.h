// Makes the search results page and puts it on and off the main screen's
// navigation stack. A search makes a page that slides in over the screen
// shown; its "pushSRView" at the end of the slide-in pushes it, its
// "popSRView" after the back button's slide-out pops the stack to the main
// screen. A search over a results page replaces it 0.3 s later without a
// slide; one over a detail page slides a new page in over it. Only the page
// the factory knows is pushed: a late "pushSRView" of a page replaced in the
// meantime is ignored.
//
// One instance for the process (shareInstance()); it owns the page it knows
// until that page is popped. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/NotificationCenter.h"

class SearchResultViewController;
namespace kes {
class ViewController;
}

class SearchResultFactory {
 public:
  static constexpr const char* kPushNotification = "pushSRView";
  static constexpr const char* kPopNotification = "popSRView";
  static constexpr double kRefreshDelay = 0.3;

  static SearchResultFactory& shareInstance();
  SearchResultFactory(const SearchResultFactory&) = delete;
  SearchResultFactory& operator=(const SearchResultFactory&) = delete;

  std::shared_ptr<SearchResultViewController> srViewController;
  std::string key_;
  std::string type_;

  void createSRView(const std::string& key, const std::string& keyType);
  // Pops the main screen's navigation stack to the root without animation,
  // forgets the results page and stops observing the two notifications.
  static void doRealPopSRViewController();
  void releaseSRView();
  // Tests: forgets the page and the observers.
  void resetForTesting();

 private:
  SearchResultFactory() = default;
  void createSRViewController(bool ifExist);
  void doRealPushSRViewController(const kes::Notification& notification);
  void registNotifyForRealPush();
  void registNotifyForRealPop();
  void removeObservers();
  void delayForRefrash();
  static std::shared_ptr<kes::ViewController> getMainViewController();
  static std::shared_ptr<SearchResultFactory>& instance();
};
