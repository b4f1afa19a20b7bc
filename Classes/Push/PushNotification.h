// The push-notice front object the application delegate forwards the push
// events to. At launch it asks, from a short-lived worker, for notices of
// the kinds badge, sound and alert, and hands a notice that launched the
// program to the handler. The delivered token is registered with the push
// server; the badge is reset there whenever the program clears it, but a
// notice inside the 10 s return window after a return to the foreground
// leaves the badge alone (it was reset on the return).
// Owns the server connection and the handler. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "Classes/Push/KesConnectPushServer.h"
#include "Classes/Push/KesHandlePushNotification.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Foundation/Timer.h"

namespace kes {
class Application;
}

class PushNotification {
 public:
  static constexpr unsigned kNoticeKinds = 7;   // badge, sound and alert
  static constexpr double kReturnWindowSeconds = 10.0;

  PushNotification();
  ~PushNotification();

  std::shared_ptr<KesConnectPushServer> pushServer;
  std::shared_ptr<KesHandlePushNotification> handlePush;

  void launchRegistPush(const kes::Json& launchOptions);
  void applicationDidRegisterForRemoteNotificationsWithDeviceToken(kes::Application& application,
                                                                   const std::string& deviceToken);
  void applicationDidReceiveRemoteNotification(kes::Application& application, const kes::Json& payload,
                                               bool forgroud);
  void applicationWillEnterForeground(kes::Application& application);

  bool isInReturnWindow() const { return returnWindow_; }

 private:
  void resetBadge(kes::Application& application);

  bool returnWindow_ = false;
  std::shared_ptr<kes::Timer> windowTimer_;
  std::thread registration_;   // the short-lived worker; joined before the next one and at the end
};
