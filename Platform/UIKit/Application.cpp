/*
 * Moves between active, inactive and background set the new state first, then call the delegate,
 * then post the notification, so both listeners already see the new state. Entering the background
 * gives each open background task a timer on the main loop; leaving it cancels those timers but
 * keeps the tasks. Addresses must pass a scheme check before the replaceable opener gets them.
 * Keyboard input goes to whichever responder is first at that moment and is dropped when there is
 * none.
 */
#include "Platform/UIKit/Application.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cstdlib>

#include "Platform/Foundation/DesktopProgram.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/LocalNotificationScheduler.h"
#include "Platform/UIKit/Window.h"

namespace kes {

namespace {

Application* g_current = nullptr;

std::string schemeOf(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

// The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 text, would
// otherwise be negative and count as below 0x20.
bool hasControlCharacters(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// The desktop opener, started directly (no shell).
bool openWithDesktop(const std::string& url) {
  if (DesktopProgram::find("xdg-open").empty()) {
    Log::line("openURL (no xdg-open): " + url);
    return false;
  }
  if (!DesktopProgram::start("xdg-open", {url})) {
    Log::line("openURL (xdg-open failed to start): " + url);
    return false;
  }
  return true;
}

}  // namespace

Application::Application(std::shared_ptr<ApplicationDelegate> delegate) : delegate_(std::move(delegate)) {
  // A null delegate becomes one with the empty defaults, so the other methods call delegate_
  // without a check.
  if (!delegate_) delegate_ = std::make_shared<ApplicationDelegate>();
  previous_ = g_current;
  g_current = this;
  opener_ = openWithDesktop;
  // presenter_ is read when a notice falls due, so one set after construction is still used.
  localNotices_ = std::make_unique<LocalNotificationScheduler>([this](const LocalNotification& notification) {
    if (presenter_) presenter_(notification);
    delegate_->applicationDidReceiveLocalNotification(*this, notification);
  });
}

Application::~Application() {
  // The timers' callbacks capture this, so they must be invalidated before the object goes.
  cancelExpirations();
  if (g_current == this) g_current = previous_;
}

Application* Application::sharedApplication() { return g_current; }

Window* Application::keyWindow() const { return Window::keyWindow(); }

void Application::post(const char* name) { NotificationCenter::defaultCenter().post(name); }

bool Application::launch(const Json& launchOptions) {
  if (launched_) return true;
  // Set before the delegate runs, so a second launch(), even from inside the delegate's handler,
  // returns true at once.
  launched_ = true;
  state_ = ApplicationState::Inactive;
  const bool ok = delegate_->applicationDidFinishLaunchingWithOptions(*this, launchOptions);
  // A false answer from the delegate is passed to the caller but does not stop the activation.
  becomeActive();
  return ok;
}

void Application::resignActive() {
  if (state_ != ApplicationState::Active) return;
  state_ = ApplicationState::Inactive;
  delegate_->applicationWillResignActive(*this);
  post(ApplicationWillResignActiveNotification);
}

void Application::enterBackground() {
  if (state_ == ApplicationState::Background) return;
  resignActive();
  state_ = ApplicationState::Background;
  // Must be set before the delegate is told: a task the delegate begins in that call is scheduled
  // at once from this time.
  backgroundSince_ = RunLoop::main().now();
  delegate_->applicationDidEnterBackground(*this);
  post(ApplicationDidEnterBackgroundNotification);
  // Reaches the tasks begun before the move; those begun by the delegate just now already have a
  // valid timer and are skipped.
  scheduleExpirations();
}

void Application::enterForeground() {
  if (state_ != ApplicationState::Background) return;
  cancelExpirations();
  backgroundSince_ = -1;
  // becomeActive() refuses to act while the state is Background, so the step through Inactive is
  // needed.
  state_ = ApplicationState::Inactive;
  delegate_->applicationWillEnterForeground(*this);
  post(ApplicationWillEnterForegroundNotification);
  becomeActive();
}

void Application::becomeActive() {
  if (state_ == ApplicationState::Active || state_ == ApplicationState::Background) return;
  state_ = ApplicationState::Active;
  delegate_->applicationDidBecomeActive(*this);
  post(ApplicationDidBecomeActiveNotification);
}

void Application::terminate() {
  delegate_->applicationWillTerminate(*this);
  post(ApplicationWillTerminateNotification);
}

// --- Push ---

void Application::registerForRemoteNotificationTypes(unsigned types) {
  remoteTypes_ = types;
  if (registration_) registration_(types);
}

void Application::didRegisterForRemoteNotifications(const std::string& deviceToken) {
  delegate_->applicationDidRegisterForRemoteNotificationsWithDeviceToken(*this, deviceToken);
}

void Application::didFailToRegisterForRemoteNotifications(const std::string& error) {
  delegate_->applicationDidFailToRegisterForRemoteNotificationsWithError(*this, error);
}

void Application::didReceiveRemoteNotification(const Json& userInfo) {
  delegate_->applicationDidReceiveRemoteNotification(*this, userInfo);
}

// --- Local notices ---

void Application::scheduleLocalNotification(const LocalNotification& notification) {
  localNotices_->schedule(notification);
}

void Application::cancelAllLocalNotifications() { localNotices_->cancelAll(); }

std::vector<LocalNotification> Application::scheduledLocalNotifications() const { return localNotices_->scheduled(); }

// --- Background tasks ---

BackgroundTaskIdentifier Application::beginBackgroundTaskWithExpirationHandler(std::function<void()> handler) {
  const BackgroundTaskIdentifier id = nextTask_++;
  tasks_[id] = Task{std::move(handler), nullptr};
  // A task begun in the background gets only the time that is left. With entry at 1000 and a start
  // at 1450, that is 1000 + 600 - 1450 = 150 seconds.
  if (state_ == ApplicationState::Background) scheduleExpirations();
  return id;
}

void Application::endBackgroundTask(BackgroundTaskIdentifier identifier) {
  auto it = tasks_.find(identifier);
  // An unknown or already ended identifier is ignored, so ending a task twice does no harm.
  if (it == tasks_.end()) return;
  if (it->second.timer) it->second.timer->invalidate();
  tasks_.erase(it);
}

double Application::backgroundTimeRemaining() const {
  if (state_ != ApplicationState::Background) return DBL_MAX;
  return std::max(0.0, backgroundSince_ + kBackgroundTimeAllowed - RunLoop::main().now());
}

void Application::scheduleExpirations() {
  for (auto& [id, task] : tasks_) {
    if (task.timer && task.timer->isValid()) continue;
    // The callback keeps the identifier, not a reference to the task, because the task may be
    // erased before or while it runs.
    const BackgroundTaskIdentifier taskId = id;
    task.timer = RunLoop::main().schedule(backgroundTimeRemaining(), false, [this, taskId] {
      auto it = tasks_.find(taskId);
      if (it == tasks_.end()) return;
      it->second.timer.reset();
      // A copy, because the handler normally calls endBackgroundTask(), which erases the entry
      // holding the original function while it would still be running.
      auto handler = it->second.expiration;
      if (handler) handler();
      // A task its handler left open is logged and removed here, so it no longer counts in
      // backgroundTaskCount().
      if (tasks_.count(taskId)) {
        Log::format("background task %lu was not ended when its time ran out", taskId);
        tasks_.erase(taskId);
      }
    });
  }
}

// Only the timers go. Tasks still open get new ones, with the full allowance, at the next entry
// into the background.
void Application::cancelExpirations() {
  for (auto& [id, task] : tasks_) {
    if (task.timer) task.timer->invalidate();
    task.timer.reset();
  }
}

// --- Outside the program ---

bool Application::canOpenURL(const std::string& url) const {
  static const char* const allowed[] = {"http", "https", "mailto", "itms", "itms-apps"};
  if (url.empty() || hasControlCharacters(url)) return false;
  const std::string scheme = schemeOf(url);
  return std::any_of(std::begin(allowed), std::end(allowed), [&](const char* s) { return scheme == s; });
}

bool Application::openURL(const std::string& url) {
  if (!canOpenURL(url)) {
    // Such an address is kept out of the log because a line break in it would split the log line.
    Log::line("openURL refused: " + (hasControlCharacters(url) ? std::string("(address with control characters)") : url));
    return false;
  }
  return opener_ ? opener_(url) : false;
}

// --- Keyboard ---

void Application::sendText(const std::string& text) {
  if (Responder* r = Responder::currentFirstResponder()) r->insertText(text);
}

void Application::sendReturnKey() {
  // Return travels as ordinary text, so the responder gets it through insertText() as "\n".
  if (Responder* r = Responder::currentFirstResponder()) r->insertText("\n");
}

void Application::sendBackspace() {
  if (Responder* r = Responder::currentFirstResponder()) r->deleteBackward();
}

void Application::sendPaste() {
  if (Responder* r = Responder::currentFirstResponder()) r->paste();
}

}  // namespace kes
