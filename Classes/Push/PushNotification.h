// The push-notice front object: registration with the push server, badge
// handling and the hand-over of delivered notices. For now it records what
// it is told.
#pragma once

#include <string>
#include <vector>

#include "Platform/Foundation/JsonValue.h"

namespace kes {
class Application;
}

class PushNotification {
 public:
  void launchRegistPush(const kes::Json& launchOptions);
  void applicationDidRegisterForRemoteNotificationsWithDeviceToken(kes::Application& application,
                                                                   const std::string& deviceToken);
  void applicationDidReceiveRemoteNotification(kes::Application& application, const kes::Json& payload,
                                               bool forgroud);
  void applicationWillEnterForeground(kes::Application& application);

  std::vector<std::string> receivedCalls;   // operation names, in order
  kes::Json lastPayload;
};
