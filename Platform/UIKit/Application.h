// The application object: its state (active, inactive, background), the
// events the host drives (launch, resign active, background, foreground,
// become active, terminate) and the delegate it tells, background tasks with
// expiration handlers, the idle-timer and status-bar flags, the icon badge,
// push hand-over from the push layer, local notices, and opening addresses outside the
// program. Each event also posts the matching notification (names below) to
// the default NotificationCenter. One Application exists at a time (made by
// the host or a test, reached through sharedApplication()); it owns its
// delegate. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/JsonValue.h"
#include "Platform/Foundation/Timer.h"
#include "Platform/UIKit/ApplicationDelegate.h"
#include "Platform/UIKit/LocalNotification.h"
#include "Platform/UIKit/Responder.h"

namespace kes {

class LocalNotificationScheduler;
class Window;

enum class ApplicationState { Active = 0, Inactive = 1, Background = 2 };

using BackgroundTaskIdentifier = unsigned long;
constexpr BackgroundTaskIdentifier BackgroundTaskInvalid = 0;

inline constexpr const char* ApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
inline constexpr const char* ApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* ApplicationWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
inline constexpr const char* ApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* ApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";
inline constexpr const char* ApplicationLaunchOptionsRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

class Application : public Responder {
 public:
  explicit Application(std::shared_ptr<ApplicationDelegate> delegate);
  ~Application() override;

  // The application made last and still alive; nullptr when none.
  static Application* sharedApplication();

  const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }
  ApplicationState applicationState() const { return state_; }
  Window* keyWindow() const;

  // --- Events, as the host drives them ---
  // Launch: didFinishLaunching (with the options, an object or null), then active.
  bool launch(const Json& launchOptions = nullptr);
  void resignActive();        // active -> inactive
  void enterBackground();     // -> background (resigning first when active)
  void enterForeground();     // background -> inactive -> active
  void becomeActive();        // inactive -> active
  void terminate();

  // --- Push, from the push layer ---
  void registerForRemoteNotificationTypes(unsigned types);
  // The same, split for a worker: records the kinds here on the main thread and
  // answers the push layer's registration step, which the worker then runs
  // without touching the application (it may be gone by then).
  std::function<void(unsigned types)> remoteRegistration(unsigned types) {
    remoteTypes_ = types;
    return registration_;
  }
  unsigned enabledRemoteNotificationTypes() const { return remoteTypes_; }
  void didRegisterForRemoteNotifications(const std::string& deviceToken);
  void didFailToRegisterForRemoteNotifications(const std::string& error);
  void didReceiveRemoteNotification(const Json& userInfo);
  // Set by the push layer: called when the program asks to register.
  void setRemoteRegistrationHandler(std::function<void(unsigned types)> handler) {
    registration_ = std::move(handler);
  }

  // --- Local notices ---
  // A due notice goes to the presenter (the host: a desktop notice, or a
  // record of it) and then to the delegate's local-notice handler.
  void scheduleLocalNotification(const LocalNotification& notification);
  void cancelAllLocalNotifications();
  std::vector<LocalNotification> scheduledLocalNotifications() const;
  void setLocalNotificationPresenter(std::function<void(const LocalNotification&)> presenter) {
    presenter_ = std::move(presenter);
  }

  // --- Background tasks ---
  // While in the background a task may run for kBackgroundTimeAllowed
  // seconds; then its expiration handler runs (on the main loop) and the
  // handler is expected to end it. Outside the background the limit counts
  // from the next entry into it.
  static constexpr double kBackgroundTimeAllowed = 600.0;
  BackgroundTaskIdentifier beginBackgroundTaskWithExpirationHandler(std::function<void()> handler);
  void endBackgroundTask(BackgroundTaskIdentifier identifier);
  size_t backgroundTaskCount() const { return tasks_.size(); }
  double backgroundTimeRemaining() const;

  // --- Flags ---
  bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
  void setIdleTimerDisabled(bool disabled) { idleTimerDisabled_ = disabled; }
  bool isStatusBarHidden() const { return statusBarHidden_; }
  void setStatusBarHidden(bool hidden, bool animated = false) { statusBarHidden_ = hidden; }
  int applicationIconBadgeNumber() const { return badge_; }
  void setApplicationIconBadgeNumber(int number) { badge_ = number < 0 ? 0 : number; }
  bool isNetworkActivityIndicatorVisible() const { return networkActivity_; }
  void setNetworkActivityIndicatorVisible(bool visible) { networkActivity_ = visible; }

  // --- Outside the program ---
  // Hands an http/https/mailto/itms address to the desktop opener (xdg-open,
  // started without a shell); logs it when there is no opener. Returns
  // whether it was handed on.
  bool openURL(const std::string& url);
  bool canOpenURL(const std::string& url) const;
  // Replaces the opener (tests; the headless host logs instead).
  void setURLOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }

  // --- Keyboard, routed to the first responder ---
  void sendText(const std::string& text);
  void sendReturnKey();
  void sendBackspace();
  void sendPaste();

  Responder* nextResponder() const override { return nullptr; }

 private:
  void post(const char* name);
  void scheduleExpirations();
  void cancelExpirations();

  struct Task {
    std::function<void()> expiration;
    std::shared_ptr<Timer> timer;
  };

  std::shared_ptr<ApplicationDelegate> delegate_;
  ApplicationState state_ = ApplicationState::Inactive;
  bool launched_ = false;
  bool idleTimerDisabled_ = false;
  bool statusBarHidden_ = false;
  bool networkActivity_ = false;
  int badge_ = 0;
  unsigned remoteTypes_ = 0;
  std::function<void(unsigned)> registration_;
  std::function<bool(const std::string&)> opener_;
  std::function<void(const LocalNotification&)> presenter_;
  std::unique_ptr<LocalNotificationScheduler> localNotices_;
  std::map<BackgroundTaskIdentifier, Task> tasks_;
  BackgroundTaskIdentifier nextTask_ = 1;
  double backgroundSince_ = -1;
  Application* previous_ = nullptr;
};

}  // namespace kes
