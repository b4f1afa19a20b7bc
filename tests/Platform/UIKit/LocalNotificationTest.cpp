/*
 * Checks that scheduled notices fall due at their wall-clock time, reach first the presenter and
 * then the delegate, and either repeat daily or leave the schedule. The fixture's presenter and
 * delegate write into one shared order list, which is how their sequence is seen. Waits of whole
 * days are made by advancing the main run loop's virtual clock.
 */
#include "Platform/UIKit/LocalNotification.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Application.h"
#include "tests/support/VirtualClockTest.h"

namespace kes {
namespace {

struct NoticeDelegate : ApplicationDelegate {
  std::vector<LocalNotification> received;
  std::vector<std::string>* order = nullptr;
  void applicationDidReceiveLocalNotification(Application&, const LocalNotification& n) override {
    // Keeps a copy of the notice, so its fire date can be checked after the schedule has moved on.
    received.push_back(n);
    if (order) order->push_back("handler");
  }
};

struct LocalNoticeTest : testing::VirtualClockTest {
  void SetUp() override {
    VirtualClockTest::SetUp();
    app = std::make_unique<Application>(delegate);
    app->setLocalNotificationPresenter([this](const LocalNotification& n) {
      shown.push_back(n.alertBody);
      order.push_back("presenter");
    });
    delegate->order = &order;
  }
  static WallTime wallNow() { return RunLoop::main().clock().wallNow(); }
  // Positive while t lies ahead, so the result can be passed to advance() as the time left.
  double secondsUntil(WallTime t) const { return Date::intervalBetween(t, wallNow()); }

  std::shared_ptr<NoticeDelegate> delegate = std::make_shared<NoticeDelegate>();
  std::unique_ptr<Application> app;
  std::vector<std::string> shown;
  std::vector<std::string> order;
};

TEST_F(LocalNoticeTest, ADailyNoticeFallsDueAtItsClockTimeEveryDayUntilCancelled) {
  LocalNotification daily;
  daily.fireDate = Date::sameDayAt(wallNow(), 23, 59, 59);
  // Close to midnight the first date may be past or too near for the wait of half a second less
  // below. At 23:59:58, for example, one second is left, so the test takes the next day.
  if (secondsUntil(daily.fireDate) < 2) daily.fireDate = LocalNotification::sameTimeNextDay(daily.fireDate);
  daily.repeatInterval = CalendarUnit::Day;
  daily.alertBody = "daily";
  app->scheduleLocalNotification(daily);

  // Stops half a second short, then goes 0.6 further: 0.1 seconds past the due time, still within
  // the second 23:59:59 that is checked below.
  RunLoop::main().advance(secondsUntil(daily.fireDate) - 0.5);
  EXPECT_TRUE(delegate->received.empty());
  RunLoop::main().advance(0.6);
  ASSERT_EQ(delegate->received.size(), 1u);
  EXPECT_EQ(DateFormatter::format(delegate->received[0].fireDate, "HH:mm:ss"), "23:59:59");
  EXPECT_EQ(DateFormatter::format(wallNow(), "HH:mm:ss"), "23:59:59");
  EXPECT_EQ(order, (std::vector<std::string>{"presenter", "handler"}));
  ASSERT_EQ(app->scheduledLocalNotifications().size(), 1u);
  const WallTime next = app->scheduledLocalNotifications()[0].fireDate;
  EXPECT_EQ(DateFormatter::format(next, "HH:mm:ss"), "23:59:59");
  EXPECT_EQ(next, LocalNotification::sameTimeNextDay(daily.fireDate));

  RunLoop::main().advance(secondsUntil(next) + 0.1);
  EXPECT_EQ(delegate->received.size(), 2u);
  app->cancelAllLocalNotifications();
  // Two days would hold two more daily notices if cancelling had left the repeat in place.
  RunLoop::main().advance(2 * 86400);
  EXPECT_EQ(delegate->received.size(), 2u);
  EXPECT_TRUE(app->scheduledLocalNotifications().empty());
}

TEST_F(LocalNoticeTest, AOneOffNoticeFallsDueOnceAndAPastOneAtOnce) {
  LocalNotification later;
  later.fireDate = wallNow() + std::chrono::seconds(90);
  later.alertBody = "later";
  LocalNotification past;
  past.fireDate = wallNow() - std::chrono::seconds(5);
  past.alertBody = "past";
  app->scheduleLocalNotification(later);
  // Scheduled second but already due, so it must be shown on the next turn without waiting for the
  // notice 90 seconds away.
  app->scheduleLocalNotification(past);
  drain();
  EXPECT_EQ(shown, std::vector<std::string>{"past"});
  RunLoop::main().advance(89);
  EXPECT_EQ(shown.size(), 1u);
  // The last second completes the 90; the extra day shows that a notice without a repeat interval
  // does not come back.
  RunLoop::main().advance(1 + 86400);
  EXPECT_EQ(shown, (std::vector<std::string>{"past", "later"}));
  EXPECT_TRUE(app->scheduledLocalNotifications().empty());
}

TEST(LocalNotification, TheNextDayKeepsTheClockTime) {
  // The first two are the eves of the European clock changes, where the next day lasts 23 or 25
  // hours; the third crosses a year. Hence the tolerance of 3600 seconds around 86400.
  for (const char* text : {"2026-03-28 23:59:59", "2026-10-24 23:59:59", "2026-12-31 08:00:00"}) {
    const WallTime day = *DateFormatter::parse(text);
    const WallTime next = LocalNotification::sameTimeNextDay(day);
    EXPECT_EQ(DateFormatter::format(next, "HH:mm:ss"), DateFormatter::format(day, "HH:mm:ss")) << text;
    EXPECT_NEAR(Date::intervalBetween(next, day), 86400, 3600) << text;
  }
}

}  // namespace
}  // namespace kes
