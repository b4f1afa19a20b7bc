// What the application tells the program about its life: launch, the moves
// between active, inactive and background, termination, push delivery and
// local notices.
// Every operation is optional (empty default). The Application owns its
// delegate. Main thread only.
#pragma once

#include <string>

#include "Platform/Foundation/JsonValue.h"

namespace kes {

class Application;
struct LocalNotification;
class Window;

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;

  virtual bool applicationDidFinishLaunchingWithOptions(Application& application, const Json& launchOptions) {
    return true;
  }
  virtual void applicationWillResignActive(Application& application) {}
  virtual void applicationDidEnterBackground(Application& application) {}
  virtual void applicationWillEnterForeground(Application& application) {}
  virtual void applicationDidBecomeActive(Application& application) {}
  virtual void applicationWillTerminate(Application& application) {}
  // deviceToken holds the token's raw bytes.
  virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application& application,
                                                                          const std::string& deviceToken) {}
  virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(Application& application,
                                                                          const std::string& error) {}
  virtual void applicationDidReceiveRemoteNotification(Application& application, const Json& userInfo) {}
  // A scheduled local notice fell due while the program runs.
  virtual void applicationDidReceiveLocalNotification(Application& application,
                                                      const LocalNotification& notification) {}

  // The window the hosts show; nullptr when the delegate has none yet.
  virtual Window* window() const { return nullptr; }
};

}  // namespace kes
