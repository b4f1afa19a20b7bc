/*
 * Drives an Application by hand through its lifecycle, background tasks, outside links and
 * keyboard input, and checks what comes out. The fixture builds a fresh Application around a
 * recording delegate for each test, so lifecycle calls end up as strings in one ordered list. Time
 * is the main run loop's virtual clock, moved by advance(), so no test really waits. The
 * notification centre is shared by the process, hence the reset on both sides of a test.
 */
#include <string>
#include <vector>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/Application.h"
#include "UIKitTestSupport.h"

namespace kes {
namespace {

class Journal : public ApplicationDelegate {
 public:
  std::vector<std::string> events;
  Json options;
  bool applicationDidFinishLaunchingWithOptions(Application&, const Json& o) override {
    options = o;
    events.push_back("launch");
    return true;
  }
  void applicationWillResignActive(Application&) override { events.push_back("resign"); }
  void applicationDidEnterBackground(Application&) override { events.push_back("background"); }
  void applicationWillEnterForeground(Application&) override { events.push_back("foreground"); }
  void applicationDidBecomeActive(Application&) override { events.push_back("active"); }
  void applicationWillTerminate(Application&) override { events.push_back("terminate"); }
  void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application&, const std::string& t) override {
    // The token is raw bytes, so its length stands in for it: 32 bytes of 0x01 give "token 32".
    events.push_back("token " + std::to_string(t.size()));
  }
  void applicationDidReceiveRemoteNotification(Application&, const Json& info) override {
    // A payload without "mid" would be logged as "notice " with nothing after it.
    events.push_back("notice " + info.value("mid", std::string()));
  }
};

class ApplicationTest : public testing::VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    // Cleared before the Application exists, so observers left from earlier hear nothing of this
    // test.
    NotificationCenter::defaultCenter().reset();
    journal = std::make_shared<Journal>();
    app = std::make_unique<Application>(journal);
  }
  void TearDown() override {
    // Reverse of the set-up: the app goes while the centre and the clock it ran on are still in
    // place.
    app.reset();
    NotificationCenter::defaultCenter().reset();
    VirtualClockTest::TearDown();
  }
  std::shared_ptr<Journal> journal;
  std::unique_ptr<Application> app;
};

TEST_F(ApplicationTest, EventsMoveTheStateAndPostTheSystemNotices) {
  auto owner = std::make_shared<int>(0);
  std::vector<std::string> notices;
  // One observer gathers the names of different notices; they are counted apart at the end.
  NotificationCenter::defaultCenter().addObserver(owner, "", [&](const Notification& n) { notices.push_back(n.name); });
  EXPECT_EQ(Application::sharedApplication(), app.get());
  app->launch(Json{{ApplicationLaunchOptionsRemoteNotificationKey, {{"mid", "7"}}}});
  EXPECT_EQ(app->applicationState(), ApplicationState::Active);
  app->resignActive();
  app->becomeActive();
  // Called while active, this makes two delegate calls, "resign" and then "background".
  app->enterBackground();
  EXPECT_EQ(app->applicationState(), ApplicationState::Background);
  app->becomeActive();   // not from the background
  app->enterForeground();
  app->didRegisterForRemoteNotifications(std::string(32, '\x01'));
  app->didReceiveRemoteNotification(Json{{"mid", "42"}});
  app->terminate();
  // The whole list is compared, so a missing, extra or misplaced call fails. The ignored
  // becomeActive() leaves no entry between "background" and "foreground", and enterForeground()
  // accounts for both "foreground" and "active".
  const std::vector<std::string> want = {"launch", "active", "resign", "active", "resign", "background",
                                         "foreground", "active", "token 32", "notice 42", "terminate"};
  EXPECT_EQ(journal->events, want);
  EXPECT_TRUE(journal->options.contains(ApplicationLaunchOptionsRemoteNotificationKey));
  EXPECT_EQ(std::count(notices.begin(), notices.end(), ApplicationDidEnterBackgroundNotification), 1);
  EXPECT_EQ(std::count(notices.begin(), notices.end(), ApplicationWillEnterForegroundNotification), 1);
  // Three: from launch, from becomeActive() after the resign, and from enterForeground().
  EXPECT_EQ(std::count(notices.begin(), notices.end(), ApplicationDidBecomeActiveNotification), 3);
}

TEST_F(ApplicationTest, BackgroundTaskExpiresAfterItsTimeInTheBackground) {
  app->launch();
  int expired = 0;
  // Declared before the call because the handler captures it by reference and reads it on expiry,
  // when it holds the real identifier.
  BackgroundTaskIdentifier id = BackgroundTaskInvalid;
  id = app->beginBackgroundTaskWithExpirationHandler([&] {
    ++expired;
    app->endBackgroundTask(id);
  });
  EXPECT_NE(id, BackgroundTaskInvalid);
  RunLoop::main().advance(1000);   // in the foreground the time does not run
  EXPECT_EQ(expired, 0);
  app->enterBackground();
  // Stops one second short of the limit, so the remaining time must read 1 and the handler must
  // not have run.
  RunLoop::main().advance(Application::kBackgroundTimeAllowed - 1);
  EXPECT_EQ(expired, 0);
  EXPECT_NEAR(app->backgroundTimeRemaining(), 1, 1e-6);
  RunLoop::main().advance(1);
  EXPECT_EQ(expired, 1);
  // The handler ended its own task, so none is left.
  EXPECT_EQ(app->backgroundTaskCount(), 0u);
  app->endBackgroundTask(BackgroundTaskInvalid);   // harmless
  app->endBackgroundTask(id);                      // already ended: harmless

  // Ended before its time: never expires; returning stops the clock too.
  const auto early = app->beginBackgroundTaskWithExpirationHandler([&] { ++expired; });
  app->endBackgroundTask(early);
  // This one is left open on purpose. Both handlers bump the same counter, so a total still at 1
  // covers the ended task and the one cut short by the return.
  app->beginBackgroundTaskWithExpirationHandler([&] { ++expired; });
  app->enterForeground();
  RunLoop::main().advance(2000);
  EXPECT_EQ(expired, 1);
}

TEST_F(ApplicationTest, OpensOnlyWebAndStoreAddressesOutside) {
  std::vector<std::string> opened;
  app->setURLOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    const char* url;
    bool opens;
  };
  // The scheme is matched without regard to case, and a good scheme is not enough: the line break
  // inside the last address refuses it.
  const Case cases[] = {
      {"http://example.com/a?b=1", true}, {"HTTPS://example.com", true}, {"itms-apps://itunes/app/1", true},
      {"file:///etc/passwd", false},      {"javascript:alert(1)", false}, {"--help", false},
      {"", false},                        {"http://a\nb", false},
  };
  for (const auto& c : cases) EXPECT_EQ(app->openURL(c.url), c.opens) << c.url;
  EXPECT_EQ(opened.size(), 3u);
}

// The smallest text receiver: it agrees to be first responder and edits a string. Backspace drops
// one byte, which is one character for the ASCII typed here, and does nothing on empty text.
class Field : public View {
 public:
  std::string text;
  bool canBecomeFirstResponder() const override { return true; }
  void insertText(const std::string& t) override { text += t; }
  void deleteBackward() override {
    if (!text.empty()) text.pop_back();
  }
};

TEST_F(ApplicationTest, KeyboardGoesToTheFirstResponder) {
  auto field = std::make_shared<Field>();
  app->sendText("lost");   // nobody listens yet
  ASSERT_TRUE(field->becomeFirstResponder());
  app->sendText("abc");
  app->sendBackspace();
  app->sendReturnKey();
  // "abc" less its last letter, then the return key, which arrives as a line break; "lost" was
  // dropped, not saved up.
  EXPECT_EQ(field->text, "ab\n");
  EXPECT_TRUE(field->resignFirstResponder());
  app->sendText("x");
  EXPECT_EQ(field->text, "ab\n");
  auto other = std::make_shared<Field>();
  field->becomeFirstResponder();
  other->becomeFirstResponder();
  EXPECT_FALSE(field->isFirstResponder());
  // Frees the current first responder without resigning it; the record of it must go back to null,
  // not dangle.
  other.reset();
  EXPECT_EQ(Responder::currentFirstResponder(), nullptr);
}

TEST_F(ApplicationTest, RemovingAPanelTakesTheKeyboardFromAFieldInsideIt) {
  auto screen = std::make_shared<View>(), panel = std::make_shared<View>(), bystander = std::make_shared<View>();
  auto field = std::make_shared<Field>();
  screen->addSubview(panel);
  screen->addSubview(bystander);
  panel->addSubview(field);
  ASSERT_TRUE(field->becomeFirstResponder());
  bystander->removeFromSuperview();
  EXPECT_TRUE(field->isFirstResponder()) << "another view's removal leaves it alone";
  // The field is two levels below the screen and loses focus with its ancestor. The local pointer
  // keeps it alive, so this tests resigning, not destruction.
  panel->removeFromSuperview();
  app->sendText("x");
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_EQ(field->text, "");
}

}  // namespace
}  // namespace kes
