/*
 * Connects the application's push events to the server connection and the notice handler. Launch
 * starts the registration worker, and the token that arrives later is stored and sent. Incoming
 * notices pass through the badge logic before the handler gets them. The return to the foreground
 * and the next notice share one flag, returnWindow_, which a timer also clears.
 */
#include "Classes/Push/PushNotification.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Thread.h"
#include "Platform/UIKit/Application.h"

PushNotification::PushNotification()
    : pushServer(std::make_shared<KesConnectPushServer>()), handlePush(std::make_shared<KesHandlePushNotification>()) {
  handlePush->init();
}

PushNotification::~PushNotification() {
  // The timer's callback holds a bare this, so it must not fire after the object is gone.
  if (windowTimer_) windowTimer_->invalidate();
  // Destroying a std::thread that is still joinable ends the program.
  if (registration_.joinable()) registration_.join();
}

void PushNotification::launchRegistPush(const kes::Json& launchOptions) {
  // Assigning over a joinable std::thread also ends the program, so a second launch call waits for
  // the first worker.
  if (registration_.joinable()) registration_.join();
  kes::Application* app = kes::Application::sharedApplication();
  if (app) {
    // The registration function is fetched on the calling thread and captured by value, so the
    // worker touches neither this object nor the application pointer.
    registration_ = std::thread([registration = app->remoteRegistration(kNoticeKinds)] {
      kes::Thread::setCurrentName("push register");
      if (registration) registration(kNoticeKinds);
    });
  }
  if (!launchOptions.is_object()) return;
  const auto* notice = kes::JsonValue::find(launchOptions, kes::ApplicationLaunchOptionsRemoteNotificationKey);
  if (notice && notice->is_object()) handlePush->HandleNotificationWhenActive(*notice, true, false);
}

void PushNotification::applicationDidRegisterForRemoteNotificationsWithDeviceToken(kes::Application& application,
                                                                                   const std::string& deviceToken) {
  pushServer->deviceToken = KesConnectPushServer::tokenText(deviceToken);
  pushServer->sendDeviceTokenToServer();
  if (application.applicationIconBadgeNumber() > 0) resetBadge(application);
}

void PushNotification::applicationDidReceiveRemoteNotification(kes::Application& application,
                                                               const kes::Json& payload, bool forgroud) {
  // The window covers one notice only: the first one closes it, and a second within the same 10
  // seconds takes the branch below.
  if (returnWindow_) {
    returnWindow_ = false;   // the return reset the badge already
  } else {
    const kes::Json aps = kes::JsonValue::object(payload, "aps");
    if (aps.contains("badge")) pushServer->SynchPushServer();
    application.setApplicationIconBadgeNumber(0);
  }
  handlePush->HandleNotificationWhenActive(payload, false, forgroud);
}

void PushNotification::applicationWillEnterForeground(kes::Application& application) {
  returnWindow_ = true;
  // Without this an earlier timer could close the new window too soon: with returns at 0 s and 8
  // s, the first timer would fire at 10 s, only 2 s into the second window.
  if (windowTimer_) windowTimer_->invalidate();
  windowTimer_ = kes::RunLoop::main().schedule(kReturnWindowSeconds, false, [this] { returnWindow_ = false; });
  if (application.applicationIconBadgeNumber() > 0) resetBadge(application);
}

void PushNotification::resetBadge(kes::Application& application) {
  application.setApplicationIconBadgeNumber(0);
  pushServer->SynchPushServer();
}
