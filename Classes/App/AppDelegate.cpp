/*
 * Brings the process from launch to a visible main screen, then steers later events by four flags:
 * isForeground, isLaunchFromPush, isActiveFromPush and isResignActive. The event methods set and
 * clear these flags, and applicationDidBecomeActive and applicationDidReceiveRemoteNotification
 * read them to tell a real return from a short interruption or a push. Each foreground entry may
 * also start an unread check, held in a member until its count or its failure is reported, so that
 * two never overlap. Callbacks that run later hold the delegate weakly, so a shared_ptr must own
 * it.
 */
#include "Classes/App/AppDelegate.h"

#include "Classes/App/AppLaunch_BackOrForegroundEvent.h"
#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/Common/JavaScriptAlert.h"
#include "Classes/Push/PushNotification.h"
#include "Classes/UI/MainView/Model/SelectiveChannelUnReadNotifyController.h"
#include "Classes/UI/MainView/Model/SelectivePageEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageUnReadDistribute.h"
#include "Classes/Utility/StartupTrace.h"
#include "Classes/UI/MainView/ViewController.h"
#include "Classes/UI/Player/PlayManagerFactory.h"
#include "Classes/UI/Setting/KestrovaUpgrade.h"
#include "Classes/UI/StatManager/KesUnCaughtExceptionHandler.h"
#include "Classes/UI/StatManager/KestrovaStatManager.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Screen.h"

namespace {

// A process killed inside an atomic write leaves its temporary file; nothing
// else would ever remove it.
void removeLeftoverTemporaryFiles() {
  // Each folder is swept separately, and every path removed leaves its own log line.
  for (const std::string& folder : {kes::AppFolders::documents(), kes::AppFolders::caches()}) {
    for (const auto& path : kes::FileManager::removeLeftoverTemporaries(folder))
      kes::Log::line("Removed the leftover temporary file " + path);
  }
}

}  // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

// Null before the window exists, and also when the root is some other controller, because the cast
// then fails. The pointer is borrowed from the window's root and must not be kept.
kes::NavigationController* AppDelegate::navigationController() const {
  if (!window_) return nullptr;
  return dynamic_cast<kes::NavigationController*>(window_->rootViewController().get());
}

bool AppDelegate::applicationDidFinishLaunchingWithOptions(kes::Application& application,
                                                           const kes::Json& launchOptions) {
  // Done before the services below start, so that a temporary file one of them is still writing
  // cannot be taken for a leftover.
  removeLeftoverTemporaryFiles();
  auto navigation = std::make_shared<kes::NavigationController>();
  navigation->setNavigationBarHidden(true);

  window_ = std::make_shared<kes::Window>(kes::Screen::mainScreen().bounds());
  window_->setRootViewController(navigation);
  window_->makeKeyAndVisible();

  CurrentNetType::beginNetTypeMonitor();
  KesUnCaughtExceptionHandler::setDefaultHandler();
  JavaScriptAlert::install();
  initAppEventsHandler();
  application.setIdleTimerDisabled(true);

  auto mainScreen = std::make_shared<ViewController>();
  mainScreen->init();
  // Pushed without animation, so the main screen is already on the stack when the launch picture
  // is laid over the root view.
  navigation->pushViewController(mainScreen, false);

  showBoottingView();
  launchRegistPush(launchOptions);

  // launchRegistPush leaves isLaunchFromPush true whatever the options hold. It is lowered here,
  // or the next applicationDidBecomeActive would skip its report to the event handler.
  isForeground = true;
  isLaunchFromPush = false;
  isResignActive = false;
  return true;
}

void AppDelegate::initAppEventsHandler() {
  // The handler must be owned by a shared_ptr before init(), which hands out a weak reference to
  // it.
  appEventsHandler = std::make_shared<AppLaunch_BackOrForegroundEvent>();
  appEventsHandler->init();
  appEventsHandler->onAppFinishedLaunching();
}

void AppDelegate::showBoottingView() {
  if (!window_ || !window_->rootViewController()) return;
  bootingImageView = std::make_shared<kes::ImageView>(kes::Image::imageNamed(kBootingImageName));
  window_->rootViewController()->view()->addSubview(bootingImageView);

  // The animation holds the picture and the delegate weakly: if either is gone when a block runs,
  // that block does nothing.
  std::weak_ptr<kes::ImageView> fading = bootingImageView;
  std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
  kes::View::animate(
      kBootingFadeSeconds,
      [fading] {
        if (auto view = fading.lock()) view->setAlpha(0);
      },
      [weakSelf](bool finished) {
        if (auto self = weakSelf.lock()) self->onBootingFadeEnded(finished);
      });
}

// An interrupted fade leaves the picture where it is.
void AppDelegate::onBootingFadeEnded(bool finished) {
  // Only a completed fade of a picture that is still on screen is traced and cleaned up.
  if (!finished || !bootingImageView || !bootingImageView->superview()) return;
  StartupTrace::launchPictureFaded();
  bootingImageView->removeFromSuperview();
  bootingImageView.reset();
}

void AppDelegate::launchRegistPush(const kes::Json& launchOptions) {
  const bool fromNotice =
      launchOptions.is_object() && launchOptions.contains(kes::ApplicationLaunchOptionsRemoteNotificationKey);
  // A launch from a remote notice skips the upgrade check. Options that are not an object, such as
  // null, count as an ordinary launch.
  if (!fromNotice) checkIfNeedToUpgrade();
  isLaunchFromPush = true;
  pushNotification = std::make_shared<PushNotification>();
  pushNotification->launchRegistPush(launchOptions);
}

void AppDelegate::checkIfNeedToUpgrade() {
  upgrade = std::make_shared<KestrovaUpgrade>();
  upgrade->doUpgrade();
}

// Resigning alone does not tell whether the background follows. isResignActive stays true if the
// user comes straight back, and applicationDidEnterBackground clears it otherwise.
void AppDelegate::applicationWillResignActive(kes::Application& application) {
  isForeground = false;
  isResignActive = true;
  kes::Log::line("应用程序将要进入非活动状态，即将进入后台");
}

void AppDelegate::applicationDidEnterBackground(kes::Application& application) {
  isLaunchFromPush = false;
  isActiveFromPush = false;
  // Cleared so that the next activation counts as a return from the background and reaches the
  // event handler, not as a mere resign and return.
  isResignActive = false;
  isForeground = false;
  if (appEventsHandler) appEventsHandler->onAppDidEnterBackground();
  kes::Log::line("应用程序已经进入后台运行");
}

// isForeground is not raised here but in applicationDidBecomeActive, so a notice delivered between
// the two events is still handled.
void AppDelegate::applicationWillEnterForeground(kes::Application& application) {
  updateSelectiveUnReadData();
  if (appEventsHandler) appEventsHandler->onAppWillEnterForeground();
  if (pushNotification) pushNotification->applicationWillEnterForeground(application);
  kes::Log::line("应用程序将要进入活动状态，即将进入前台运行");
}

void AppDelegate::applicationDidBecomeActive(kes::Application& application) {
  isForeground = true;
  // Resign then active finds isResignActive true and only clears it. Resign, background,
  // foreground, active finds it false and reports boot type 1. After a push activation neither
  // happens.
  if (!isLaunchFromPush && !isActiveFromPush) {
    if (isResignActive)
      isResignActive = false;   // a mere resign and return
    else if (appEventsHandler)
      appEventsHandler->onApplicationDidBecomeActive(1);
  }
  kes::Log::line("应用程序已进入前台，处于活动状态");
}

void AppDelegate::applicationWillTerminate(kes::Application& application) { kes::Log::line("应用程序将要退出"); }

void AppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(kes::Application& application,
                                                                             const std::string& deviceToken) {
  // A token that arrives before launchRegistPush has made the push object is dropped.
  if (!pushNotification) return;
  pushNotification->applicationDidRegisterForRemoteNotificationsWithDeviceToken(application, deviceToken);
}

// A notice that arrives while the user is in the program is dropped.
void AppDelegate::applicationDidReceiveRemoteNotification(kes::Application& application,
                                                          const kes::Json& userInfo) {
  // isForeground is false from the resign onwards, so a notice that arrives during a short
  // interruption is passed on as well.
  if (isForeground) return;
  isActiveFromPush = true;
  if (pushNotification) pushNotification->applicationDidReceiveRemoteNotification(application, userInfo, false);
}

// The usage log's daily notice is the only one the program schedules.
void AppDelegate::applicationDidReceiveLocalNotification(kes::Application& application,
                                                         const kes::LocalNotification& notification) {
  if (KestrovaStatManager::isDailyNotice(notification)) KestrovaStatManager::sharedKestrovaStatManager()->dailyNoticeFired();
}

// Searches from the bottom of the stack, so the main screen is found even when other screens cover
// it. Null without a navigation root or before the push at launch.
std::shared_ptr<ViewController> AppDelegate::getViewController() const {
  kes::NavigationController* navigation = navigationController();
  if (!navigation) return nullptr;
  for (const auto& child : navigation->viewControllers()) {
    if (auto mainScreen = std::dynamic_pointer_cast<ViewController>(child)) return mainScreen;
  }
  return nullptr;
}

void AppDelegate::updateSelectiveUnReadData() {
  // One check at a time: a second foreground entry before the first check has ended starts
  // nothing.
  if (selectivePageUnReadDistribute) return;
  std::shared_ptr<ViewController> mainScreen = getViewController();
  // No check is made while the user is already on that channel.
  if (mainScreen && mainScreen->isCurChannelIsSelectiveChannel()) return;

  std::shared_ptr<SelectivePageEntity> held = mainScreen ? mainScreen->getCurrentSelectiveChannelData() : nullptr;
  auto check = std::make_shared<SelectivePageUnReadDistribute>();
  // Stored before the check starts, so that an outcome reported during the call finds it. The
  // local reference keeps the object alive until the call returns, even if the callback resets the
  // member.
  selectivePageUnReadDistribute = check;
  check->reloadDelegate = weak_from_this();
  check->setIsNeedUpdateUnRead(true);
  std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
  check->checkSelectivePageUnRead(held, weakSelf, [weakSelf](int unReadNum) {
    if (auto self = weakSelf.lock()) self->checkSelectivePageUnReadCallBack(unReadNum);
  });
}

void AppDelegate::checkSelectivePageUnReadCallBack(int unReadNum) {
  kes::Log::format("%d", unReadNum);
  // Letting go of the check allows the next foreground entry to start a new one.
  selectivePageUnReadDistribute.reset();
  SelectiveChannelUnReadNotifyController::sharedInstance().setUnReadNum(unReadNum);
}

// The outcome reaches us a turn after the callback (if any) has run. A check
// still held with nothing in flight ended without a count (failed, cancelled
// or without a page): it is dropped. A newer check has its request in flight
// and is kept.
void AppDelegate::ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) {
  // Outcomes of other request types are ignored, as is a null entity.
  if (!entity || entity->dataType != static_cast<int>(SelectivePageUnReadDistribute::kRequestType)) return;
  if (!selectivePageUnReadDistribute || !selectivePageUnReadDistribute->requestIDDir.empty()) return;
  kes::Log::format("unread check ended without a count (state %d); the next foreground entry tries again",
                   entity->returnType);
  selectivePageUnReadDistribute.reset();
}

bool AppDelegate::ifExistMoviePlayer() const { return currentPlayManager() != nullptr; }
