// The application delegate: builds the window with its navigation root and
// the main screen, starts the process-wide services in a fixed order, shows
// and fades the launch picture, and turns the application's events (resign
// active, background, foreground, active, push registration and delivery)
// into calls on the other services, most of them through the application-
// event handler. It also runs the unread check of the highlights channel on
// each return to the foreground.
// Others reach the root view through window(). The Application owns this
// delegate (make it with std::make_shared); it owns the window, the handler,
// the push front object and the upgrade checker. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/UIKit/ApplicationDelegate.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Window.h"

class AppLaunch_BackOrForegroundEvent;
class KestrovaUpgrade;
class PushNotification;
class SelectivePageUnReadDistribute;
class ViewController;

class AppDelegate : public kes::ApplicationDelegate,
                    public UIReloadDataDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
 public:
  static constexpr double kBootingFadeSeconds = 0.5;
  static constexpr const char* kBootingImageName = "Default-Landscape.png";

  AppDelegate();
  ~AppDelegate() override;

  std::shared_ptr<PushNotification> pushNotification;
  std::shared_ptr<AppLaunch_BackOrForegroundEvent> appEventsHandler;
  std::shared_ptr<kes::ImageView> bootingImageView;   // the launch picture while it fades
  bool isForeground = false;
  bool isLaunchFromPush = false;   // only while the launch options go to push registration
  bool isActiveFromPush = false;   // from a notice outside the foreground to the next background entry
  bool isResignActive = false;     // resigned active without entering the background
  std::shared_ptr<KestrovaUpgrade> upgrade;
  std::shared_ptr<SelectivePageUnReadDistribute> selectivePageUnReadDistribute;   // the check in flight
  std::shared_ptr<ViewController> viewController;   // never set: the main screen is found on the stack

  kes::Window* window() const override { return window_.get(); }

  bool applicationDidFinishLaunchingWithOptions(kes::Application& application,
                                                const kes::Json& launchOptions) override;
  void applicationWillResignActive(kes::Application& application) override;
  void applicationDidEnterBackground(kes::Application& application) override;
  void applicationWillEnterForeground(kes::Application& application) override;
  void applicationDidBecomeActive(kes::Application& application) override;
  void applicationWillTerminate(kes::Application& application) override;
  void applicationDidRegisterForRemoteNotificationsWithDeviceToken(kes::Application& application,
                                                                  const std::string& deviceToken) override;
  void applicationDidReceiveRemoteNotification(kes::Application& application, const kes::Json& userInfo) override;
  void applicationDidReceiveLocalNotification(kes::Application& application,
                                              const kes::LocalNotification& notification) override;

  void initAppEventsHandler();
  void showBoottingView();
  void launchRegistPush(const kes::Json& launchOptions);
  void checkIfNeedToUpgrade();
  std::shared_ptr<ViewController> getViewController() const;
  void updateSelectiveUnReadData();
  void checkSelectivePageUnReadCallBack(int unReadNum);
  bool ifExistMoviePlayer() const;

  // The unread check's outcome, whatever it was: a check that ended without
  // a count is forgotten, so the next foreground entry tries again.
  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override;

 private:
  kes::NavigationController* navigationController() const;
  void onBootingFadeEnded(bool finished);

  std::shared_ptr<kes::Window> window_;
};
