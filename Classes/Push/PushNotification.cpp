#include "Classes/Push/PushNotification.h"

#include "Platform/Foundation/Log.h"

void PushNotification::launchRegistPush(const kes::Json& launchOptions) {
  KES_LOG_TRACE();
  receivedCalls.push_back(__func__);
}

void PushNotification::applicationDidRegisterForRemoteNotificationsWithDeviceToken(kes::Application& application,
                                                                                   const std::string& deviceToken) {
  KES_LOG_TRACE();
  receivedCalls.push_back(__func__);
}

void PushNotification::applicationDidReceiveRemoteNotification(kes::Application& application,
                                                               const kes::Json& payload, bool forgroud) {
  KES_LOG_TRACE();
  receivedCalls.push_back(__func__);
  lastPayload = payload;
}

void PushNotification::applicationWillEnterForeground(kes::Application& application) {
  KES_LOG_TRACE();
  receivedCalls.push_back(__func__);
}
