/*
 * Drives the usage log through its life: lines are buffered in memory, flushed to one file per day
 * and later uploaded as archives in a pass. The fixture hands each test the shared manager,
 * emptied and armed on a virtual clock, so moving the main loop's clock is what makes timers and
 * notices strike. The first tests look at the buffer and its files; the later ones fill the folder
 * with logs of several ages and compare what the fixture service received with what is left on
 * disk. Uploads end asynchronously, so those tests pump the loop before they judge the folder.
 */
#include <gtest/gtest.h>

#include "Classes/App/AppDelegate.h"
#include "Classes/UI/StatManager/KestrovaStatManager.h"
#include "Classes/UI/StatManager/StatDistribute.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/Application.h"
#include "tests/UI/StatManager/UsageLogTestSupport.h"

namespace usagelogtest {
namespace {

// A missing file reads as a marker text, so it cannot be confused with a log that exists but is
// empty.
std::string read(const std::string& path) { return kes::FileManager::readFile(path).value_or("<missing>"); }

// The two times lie two minutes apart on either side of midnight. The time handed to the flush
// picks the file: "a" goes to the one named 20260301, "b" and "c" to the next day's.
TEST_F(UsageLogTest, FlushAppendsToTheFileOfTheDayOfWriting) {
  auto lateEvening = *kes::DateFormatter::parse("2026-03-01 23:59:00");
  auto nextMorning = *kes::DateFormatter::parse("2026-03-02 00:01:00");
  manager->insertKestrovaStatWithString("a");
  manager->arrayWriteToFile(lateEvening);
  manager->insertKestrovaStatWithString("b");
  manager->insertKestrovaStatWithString("c");
  manager->arrayWriteToFile(nextMorning);
  manager->arrayWriteToFile(nextMorning);   // nothing buffered: nothing written

  std::string first = KestrovaStatManager::logFileNameForDate(lateEvening);
  std::string second = KestrovaStatManager::logFileNameForDate(nextMorning);
  EXPECT_TRUE(first.starts_with("ub_iPad_1.2.2.2_")) << first;
  EXPECT_TRUE(first.ends_with("_20260301_0.log")) << first;
  EXPECT_EQ(read(pathOf(first)), "a\n");
  EXPECT_EQ(read(pathOf(second)), "b\nc\n");
  // A later flush on the same day has to append, so b and c still stand in front of d.
  manager->insertKestrovaStatWithString("d");
  manager->arrayWriteToFile(nextMorning);
  EXPECT_EQ(read(pathOf(second)), "b\nc\nd\n");
  EXPECT_TRUE(manager->arrayAllStat.empty());
}

// The buffer may be emptied only once the lines are on disk; clearing it before a failed write
// would lose them.
TEST_F(UsageLogTest, FailedWriteKeepsTheLines) {
  // A plain file where the folder belongs makes every write fail.
  ASSERT_TRUE(kes::FileManager::writeFileAtomically(folder(), "not a folder"));
  manager->insertKestrovaStatWithString("kept");
  manager->arrayWriteToFile();
  EXPECT_EQ(manager->arrayAllStat, std::vector<std::string>{"kept"});
}

TEST_F(UsageLogTest, TimerAndBackgroundFlush) {
  std::string today = pathOf(KestrovaStatManager::logFileNameForDate(kes::Date::now()));
  manager->insertKestrovaStatWithString("by timer");
  // One second short of the interval nothing may be on disk; the next second completes it.
  kes::RunLoop::main().advance(KestrovaStatManager::kFlushInterval - 1);
  EXPECT_FALSE(kes::FileManager::exists(today));
  kes::RunLoop::main().advance(1);
  EXPECT_EQ(read(today), "by timer\n");

  manager->insertKestrovaStatWithString("on leaving");
  kes::NotificationCenter::defaultCenter().post(kes::ApplicationDidEnterBackgroundNotification);
  EXPECT_EQ(read(today), "by timer\non leaving\n");
  // The background stops the timer as well as flushing. A timer that was released passes this
  // check just like one that was invalidated.
  EXPECT_FALSE(manager->timer && manager->timer->isValid());

  manager->insertKestrovaStatWithString("not flushed by a stopped timer");
  // Two whole intervals pass, so a timer still running would have emptied the buffer.
  kes::RunLoop::main().advance(KestrovaStatManager::kFlushInterval * 2);
  EXPECT_EQ(manager->arrayAllStat.size(), 1u);
}

TEST_F(UsageLogTest, TheDailyNoticeAt235959FlushesTheDaysLinesAndGoesWithTheBackground) {
  kes::Application app(std::make_shared<AppDelegate>());   // its local-notice handler, not launched
  // The set-up armed the manager before this Application existed, so it is reset and armed again;
  // the notice then appears in this application's schedule.
  manager->resetForTesting();
  KestrovaStatManager::sharedKestrovaStatManager();
  ASSERT_EQ(app.scheduledLocalNotifications().size(), 1u);
  const kes::LocalNotification notice = app.scheduledLocalNotifications()[0];
  EXPECT_EQ(kes::DateFormatter::format(notice.fireDate, "HH:mm:ss"), "23:59:59");
  EXPECT_EQ(notice.repeatInterval, kes::CalendarUnit::Day);
  EXPECT_TRUE(notice.alertBody.empty());

  // Move to 23:59:58 of a day on which the flush timer does not strike first.
  manager->timer->invalidate();
  kes::WallTime due = notice.fireDate;
  // Seconds from the loop's present time to the due time, negative once that moment has passed.
  const auto untilDue = [&] { return kes::Date::intervalBetween(due, kes::Date::now()); };
  if (untilDue() < 0) due = kes::LocalNotification::sameTimeNextDay(due);
  // Stops one second before the notice. The log name is taken after this move, because it must be
  // that of the day on which the notice fires.
  kes::RunLoop::main().advance(untilDue() - 1);
  const std::string todays = pathOf(KestrovaStatManager::logFileNameForDate(kes::Date::now()));
  manager->insertKestrovaStatWithString("late line");
  // The notice is still half a second away here. The further 0.6 s pass it by a tenth, so the
  // clock reads 23:59:59 and the line lands in the file of the ending day.
  kes::RunLoop::main().advance(0.5);
  EXPECT_FALSE(kes::FileManager::exists(todays));
  kes::RunLoop::main().advance(0.6);
  EXPECT_EQ(kes::DateFormatter::format(kes::Date::now(), "HH:mm:ss"), "23:59:59");
  EXPECT_EQ(read(todays), "late line\n");

  kes::NotificationCenter::defaultCenter().post(kes::ApplicationDidEnterBackgroundNotification);
  EXPECT_TRUE(app.scheduledLocalNotifications().empty());
  EXPECT_FALSE(manager->notification);
}

// The folder of a pass: today's log, yesterday's log, an archive of two days
// ago, a log eight days old and a stray file.
class UploadPassTest : public UsageLogTest {
 protected:
  // The base set-up runs first because it starts the virtual clock, and the file names are derived
  // from the current date.
  void SetUp() override {
    UsageLogTest::SetUp();
    todayLog = KestrovaStatManager::logFileNameForDate(kes::Date::now());
    yesterdayLog = KestrovaStatManager::logFileNameForDate(daysAgo(1));
    olderArchive = KestrovaStatManager::logFileNameForDate(daysAgo(2)) + ".zip";
    // Old enough to be deleted by a pass instead of uploaded, unlike the archive of two days ago.
    expiredLog = KestrovaStatManager::logFileNameForDate(daysAgo(8));
    writeFile(todayLog);
    writeFile(yesterdayLog);
    writeFile(olderArchive, "zip bytes");
    writeFile(expiredLog);
    writeFile("stray.txt");
  }
  void returnToForeground() {
    kes::NotificationCenter::defaultCenter().post(kes::ApplicationWillEnterForegroundNotification);
  }
  std::string todayLog, yesterdayLog, olderArchive, expiredLog;
};

// Five files lead to two uploads: yesterday's log goes out zipped, the older archive as it is.
// Today's log stays, since later flushes of the day still append to it.
TEST_F(UploadPassTest, UploadsNewestFirstAndDeletesWhatWasStored) {
  returnToForeground();
  // The fixture counts an upload on receipt, but the file goes only after the answer has been
  // handled, so the wait covers both.
  ASSERT_TRUE(waitUntil([&] { return uploadedNames().size() == 2 && folderNames().size() == 1; }));
  EXPECT_EQ(permissionQueries(), 1);
  EXPECT_EQ(uploadedNames(), (std::vector<std::string>{yesterdayLog + ".zip", olderArchive}));
  EXPECT_EQ(folderNames(), std::vector<std::string>{todayLog});
  for (const auto& record : fixture().requests()) {
    // The permission query is among the recorded requests too, so only those to the upload path
    // are checked for their file.
    if (record.value("path", "") != "/app/index.php") continue;
    EXPECT_EQ(record["files"][0].value("field", ""), "file");
    EXPECT_EQ(record["files"][0].value("contentType", ""), "application/octet-stream");
  }
}

TEST_F(UploadPassTest, RefusedOrFailedPermissionTouchesNothing) {
  struct Case { const char* kind; kes::Json value; };
  const Case cases[] = {{"badEnvelope", "text"}, {"status500", nullptr}};
  for (const auto& c : cases) {
    fixture().reset();
    fixture().fault("/app/config/", c.kind, c.value);
    manager->distribute->isAllowUpload = true;   // an earlier grant does not outlive a refusal
    returnToForeground();
    // The flag was set to true above, so seeing it false shows that the answer was handled and not
    // merely that the query arrived.
    ASSERT_TRUE(waitUntil([&] { return permissionQueries() == 1 && !manager->distribute->isAllowUpload; }))
        << c.kind;
    // Nothing signals that an upload will not come; these extra turns give a wrongly started one
    // the chance to show up.
    for (int i = 0; i < 20; ++i) kes::RunLoop::main().runOnce();
    EXPECT_TRUE(uploadedNames().empty()) << c.kind;
    EXPECT_EQ(folderNames().size(), 5u) << c.kind;
  }
}

TEST_F(UploadPassTest, UploadNotStoredEndsThePassAndKeepsTheArchive) {
  fixture().fault("/app/index.php", "badEnvelope");
  // The grant is set by hand and the pass entered directly, without the foreground notification.
  manager->distribute->isAllowUpload = true;
  manager->nextContinue();
  ASSERT_TRUE(waitUntil([&] { return uploadedNames().size() == 1; }));
  waitUntil([] { return AsynNetwork::sharedInstance().transfersInFlight() == 0; });
  for (int i = 0; i < 20; ++i) kes::RunLoop::main().runOnce();
  // The newest file goes first, so the upload that failed was yesterday's. It had been zipped by
  // then, which is why the folder holds the archive in place of the log.
  EXPECT_EQ(uploadedNames().size(), 1u);
  // The expired log and the stray file went; the rest waits for the next pass.
  EXPECT_EQ(folderNames(), (std::vector<std::string>{olderArchive, yesterdayLog + ".zip", todayLog}));
}

}  // namespace
}  // namespace usagelogtest
