// The application delegate's answers to the application's events: the flags
// it keeps, the boot and exit reports, the upgrade check, the hand-over of
// push notices, the unread check on returning to the foreground, and the
// idle timer.
#include <algorithm>

#include "Classes/Push/PushNotification.h"
#include "Classes/UI/MainView/Model/SelectivePageUnReadDistribute.h"
#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/support/AppTestSupport.h"

namespace {

using apptest::AppTest;
using kes::Json;

enum class Event { Resign, BecomeActive, Background, Foreground, Notice };

struct Flags {
  bool isForeground, isLaunchFromPush, isActiveFromPush, isResignActive;
  friend bool operator==(const Flags&, const Flags&) = default;
};

std::ostream& operator<<(std::ostream& out, const Flags& f) {
  return out << "{foreground " << f.isForeground << ", launchFromPush " << f.isLaunchFromPush
             << ", activeFromPush " << f.isActiveFromPush << ", resignActive " << f.isResignActive << "}";
}

class AppDelegateLifecycle : public AppTest {
 protected:
  void run(Event event) {
    switch (event) {
      case Event::Resign: app->resignActive(); break;
      case Event::BecomeActive: app->becomeActive(); break;
      case Event::Background: app->enterBackground(); break;
      case Event::Foreground: app->enterForeground(); break;
      case Event::Notice: app->didReceiveRemoteNotification({{"aps", {{"alert", "新片上线"}}}}); break;
    }
  }
  Flags flags() const {
    return {delegate->isForeground, delegate->isLaunchFromPush, delegate->isActiveFromPush, delegate->isResignActive};
  }
};

TEST_F(AppDelegateLifecycle, FlagsReportsAndNoticesFollowTheEvents) {
  const Json fromNotice = {{kes::ApplicationLaunchOptionsRemoteNotificationKey, {{"aps", {{"alert", "x"}}}}}};
  struct Case {
    const char* name;
    Json launchOptions;
    std::vector<Event> events;
    bool upgradeChecked;   // during launch
    int bootReports;       // after the first activation; a notice handed on sends one (btype 2)
    int exitReports;
    Flags flags;
  };
  using E = Event;
  const Case cases[] = {
      {"plain launch", nullptr, {}, true, 0, 0, {true, false, false, false}},
      {"launch from a notice skips the upgrade check", fromNotice, {}, false, 0, 0, {true, false, false, false}},
      {"a notice while active is dropped", nullptr, {E::Notice}, true, 0, 0, {true, false, false, false}},
      {"resign only", nullptr, {E::Resign}, true, 0, 0, {false, false, false, true}},
      {"resign and return sends no boot report", nullptr, {E::Resign, E::BecomeActive}, true, 0, 0,
       {true, false, false, false}},
      {"background and return sends one boot report", nullptr, {E::Background, E::Foreground}, true, 1, 1,
       {true, false, false, false}},
      {"a notice in the background is handed on", nullptr, {E::Background, E::Notice}, true, 1, 1,
       {false, false, true, false}},
      {"returning through a notice sends no second boot report", nullptr, {E::Background, E::Notice, E::Foreground},
       true, 1, 1, {true, false, true, false}},
      {"the next background entry clears the push flag", nullptr,
       {E::Background, E::Notice, E::Foreground, E::Background, E::Foreground}, true, 2, 2,
       {true, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BaseInfoReportManager::sharedInstance().resetCounts();
    launch(c.launchOptions);
    EXPECT_EQ(delegate->upgrade != nullptr, c.upgradeChecked);
    const int launchReports = c.launchOptions.is_null() ? 1 : 2;   // a launching notice adds its own
    EXPECT_EQ(BaseInfoReportManager::sharedInstance().bootReportCount(), launchReports) << "the first activation reports";
    ASSERT_TRUE(delegate->pushNotification);

    BaseInfoReportManager::sharedInstance().resetCounts();
    for (Event event : c.events) run(event);
    EXPECT_EQ(BaseInfoReportManager::sharedInstance().bootReportCount(), c.bootReports);
    EXPECT_EQ(BaseInfoReportManager::sharedInstance().exitReportCount(), c.exitReports);
    EXPECT_EQ(flags(), c.flags);
    TearDown();
    SetUp();
  }
}

TEST_F(AppDelegateLifecycle, NoticeFromTheBackgroundIsHandedOnAsNotInTheForeground) {
  launch();
  app->enterBackground();
  app->setApplicationIconBadgeNumber(3);
  BaseInfoReportManager::sharedInstance().resetCounts();
  const Json payload = {{"aps", {{"badge", 3}}}, {"mid", "10001"}};
  app->didReceiveRemoteNotification(payload);
  EXPECT_EQ(BaseInfoReportManager::sharedInstance().bootReportCount(), 1) << "the notice's boot report";
  EXPECT_EQ(app->applicationIconBadgeNumber(), 0);
}

TEST_F(AppDelegateLifecycle, LaunchBuildsTheWindowAndStartsTheServices) {
  // What a client killed inside an atomic write leaves (no process has the id 9999999, above the largest a kernel gives).
  const std::string leftover = kes::FileManager::join(kes::AppFolders::caches(), "KesHTTPCache/x.dat.tmp-9999999-0");
  ASSERT_TRUE(kes::FileManager::writeFileAtomically(leftover, "partial"));
  launch();
  EXPECT_FALSE(kes::FileManager::exists(leftover)) << "removed at launch";
  ASSERT_TRUE(delegate->window());
  EXPECT_TRUE(delegate->window()->isKeyWindow());
  auto* navigation = dynamic_cast<kes::NavigationController*>(delegate->window()->rootViewController().get());
  ASSERT_TRUE(navigation);
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  ASSERT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_EQ(delegate->getViewController(), navigation->viewControllers().front());
  EXPECT_FALSE(delegate->viewController) << "declared, never set";
  EXPECT_TRUE(app->isIdleTimerDisabled());
  EXPECT_TRUE(delegate->appEventsHandler);
  EXPECT_EQ(DownloadManager::sharedInstance().queueEventsDelegate(), delegate->appEventsHandler);
  EXPECT_EQ(BaseInfoReportManager::sharedInstance().bootType(), 1u);
}

// The unread check of the highlights channel runs on each return to the
// foreground unless the highlights page is on screen or a check is out.
class UnreadCheckOnReturn : public AppTest {};

TEST_F(UnreadCheckOnReturn, StartsOnlyWhenTheHighlightsChannelIsNotShown) {
  struct Case {
    const char* name;
    bool mainScreenShowsHighlights;
    bool checkStarted;
  };
  const Case cases[] = {
      {"another channel on screen", false, true},
      {"highlights on screen", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    launch();
    replaceMainScreen()->showsHighlights = c.mainScreenShowsHighlights;
    EXPECT_FALSE(delegate->selectivePageUnReadDistribute) << "launch starts none";
    backgroundAndReturn();
    EXPECT_EQ(delegate->selectivePageUnReadDistribute != nullptr, c.checkStarted);
    TearDown();
    SetUp();
  }
}

TEST_F(UnreadCheckOnReturn, AnOutstandingCheckIsNotStartedAgain) {
  launch();
  backgroundAndReturn();
  auto first = delegate->selectivePageUnReadDistribute;
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isNeedUpdateUnRead);
  backgroundAndReturn();
  EXPECT_EQ(delegate->selectivePageUnReadDistribute, first);
}

TEST_F(UnreadCheckOnReturn, WithoutAMainScreenTheCheckStartsWithNoHeldPage) {
  launch();
  auto* navigation = dynamic_cast<kes::NavigationController*>(delegate->window()->rootViewController().get());
  navigation->setViewControllers({std::make_shared<kes::ViewController>()});
  EXPECT_FALSE(delegate->getViewController());
  backgroundAndReturn();
  ASSERT_TRUE(delegate->selectivePageUnReadDistribute);
  EXPECT_FALSE(delegate->selectivePageUnReadDistribute->oldData);
}

// Against the fixture service, on the real clock.
class UnreadCheckReplies : public AppTest {
 protected:
  UnreadCheckReplies() : AppTest(false) {}
  bool waitUntilTheCheckIsOver() {
    return kes::RunLoop::main().runUntil([&] { return !delegate->selectivePageUnReadDistribute; }, 20);
  }
  // The main screen's own first load of the highlights page is over, and
  // forgotten by the service and the badge, before a check is made.
  void launchAndLetTheMainScreenLoad() {
    launch();
    ASSERT_TRUE(kes::RunLoop::main().runUntil(
        [&] { return delegate->getViewController() && delegate->getViewController()->getCurrentSelectiveChannelData(); },
        20));
    apptest::fixture().reset();
    SelectiveChannelUnReadNotifyController::sharedInstance().setUnReadNum(-1);
  }
  int requestsToTheHighlightsPage() {
    int n = 0;
    for (const auto& request : apptest::fixture().requests()) n += request["path"] == "/";
    return n;
  }
};

TEST_F(UnreadCheckReplies, TheCountOfHeldItemsNoLongerShownReachesTheBadge) {
  launchAndLetTheMainScreenLoad();
  // Neither is on the fixture's highlights page.
  replaceMainScreen()->heldPage = apptest::highlightsPageWithMids({"gone-1", "gone-2"});
  backgroundAndReturn();
  ASSERT_TRUE(waitUntilTheCheckIsOver());
  EXPECT_EQ(SelectiveChannelUnReadNotifyController::sharedInstance().unReadNum(), 2);
}

// A failed check never calls back; it is forgotten when its outcome arrives,
// so the next return to the foreground asks again.
TEST_F(UnreadCheckReplies, AFailedCheckIsClearedAndTheNextReturnTriesAgain) {
  launchAndLetTheMainScreenLoad();
  replaceMainScreen()->heldPage = apptest::highlightsPageWithMids({"gone-1"});
  apptest::fixture().fault("/", "status500", nullptr, 1);
  backgroundAndReturn();
  ASSERT_TRUE(delegate->selectivePageUnReadDistribute);
  ASSERT_TRUE(waitUntilTheCheckIsOver());
  EXPECT_EQ(SelectiveChannelUnReadNotifyController::sharedInstance().unReadNum(), -1) << "no count from a failure";

  backgroundAndReturn();
  EXPECT_TRUE(delegate->selectivePageUnReadDistribute) << "a new check started";
  ASSERT_TRUE(waitUntilTheCheckIsOver());
  EXPECT_EQ(SelectiveChannelUnReadNotifyController::sharedInstance().unReadNum(), 1);
  EXPECT_EQ(requestsToTheHighlightsPage(), 2);
}

// Idle timer: off at launch; a background entry restores the saved setting,
// a foreground entry saves the current one; downloads switch it off while
// they run and an empty queue restores the saved setting.
TEST_F(AppDelegateLifecycle, IdleTimerFollowsLaunchBackgroundAndDownloads) {
  launch();
  EXPECT_TRUE(app->isIdleTimerDisabled());
  auto handler = DownloadManager::sharedInstance().queueEventsDelegate();
  ASSERT_TRUE(handler);

  app->enterBackground();
  EXPECT_FALSE(app->isIdleTimerDisabled()) << "the saved setting starts NO";
  app->enterForeground();
  handler->taskBreathing();
  EXPECT_TRUE(app->isIdleTimerDisabled());
  handler->tasksQueueComplete();
  EXPECT_FALSE(app->isIdleTimerDisabled());
  handler->addNewTaskAndTurnToDownloading();
  EXPECT_TRUE(app->isIdleTimerDisabled());

  app->enterBackground();
  handler->taskBreathing();   // the download's checks go on in the background
  app->enterForeground();     // saves YES
  app->setIdleTimerDisabled(false);
  handler->tasksQueueComplete();
  EXPECT_TRUE(app->isIdleTimerDisabled());
}

TEST_F(AppDelegateLifecycle, LogsEachEvent) {
  apptest::LogCapture log;
  launch();
  app->enterBackground();
  app->enterForeground();
  app->terminate();
  const char* lines[] = {"应用程序将要进入非活动状态，即将进入后台", "应用程序已经进入后台运行",
                         "应用程序将要进入活动状态，即将进入前台运行", "应用程序已进入前台，处于活动状态",
                         "应用程序将要退出"};
  for (const char* line : lines)
    EXPECT_GE(log.count(line), 1) << line;
}

}  // namespace
