/*
 * Checks how a task turns growing byte totals into a download speed and its display text. A
 * calculation divides the bytes added since the previous one by the time between them, keeps the
 * result among at most five samples, and shows the latest sample until five allow an average.
 * Progress reports reach it through setQueueTotalSize, which calculates on every twentieth call;
 * the helpers here set the total and calculate directly, skipping that count. Time moves only as
 * the main run loop is advanced, so elapsed times and speeds come out exact.
 */
#include "Classes/Download/MediaDownloadTaskInfo.h"

#include "DownloadStoreTestSupport.h"
#include "Platform/Foundation/Date.h"

namespace {

double secondsNow() { return kes::Date::secondsSince1970(kes::Date::now()); }

// One second later the queue has received `bytes` more; the speed is recomputed.
void oneSecondLater(MediaDownloadTaskInfo& task, uint64_t bytes) {
  // The clock moves before the calculation, which measures from the previous one; with no time
  // passed there would be no sample.
  kes::RunLoop::main().advance(1.0);
  task.queueTotalSize += bytes;
  task.calculateSpeed();
}

// A first calculation, so that later ones have a total to compare with.
void primed(MediaDownloadTaskInfo& task, uint64_t total = 1000) {
  task.queueTotalSize = total;
  task.calculateSpeed();
}

}  // namespace

using MediaDownloadTaskInfoTest = DownloadStoreTest;

TEST_F(MediaDownloadTaskInfoTest, ANewTaskShowsNoSpeedAndStartsItsSpeedClockNow) {
  MediaDownloadTaskInfo task;
  EXPECT_EQ(task.speedDiscription(), "0B/S");
  EXPECT_EQ(task.count, 0);
  EXPECT_EQ(task.downloadSpeed, 0u);
  EXPECT_EQ(task.downloadState.load(), 0);
  EXPECT_DOUBLE_EQ(task.lastCalculateTime, secondsNow());
}

TEST_F(MediaDownloadTaskInfoTest, SpeedTextByRange) {
  struct Case { uint32_t speed; const char* text; };
  // Values are cut, not rounded, below 1 MB: 1048575 / 1024 is just under 1024 and reads 1023KB/S.
  // The text stops at 5.00MB/S, even for 20971520, which is 20 MB.
  const Case cases[] = {
      {0, "0B/S"},           {1023, "1023B/S"},       {1024, "1KB/S"},         {1048575, "1023KB/S"},
      {1048576, "1.00MB/S"}, {1048577, "1.00MB/S"},   {3670016, "3.50MB/S"},   {20971520, "5.00MB/S"},
      {4294967295u, "5.00MB/S"},
  };
  MediaDownloadTaskInfo task;
  for (const auto& c : cases) {
    task.downloadSpeed = c.speed;
    task.updateSpeedDiscription();
    EXPECT_EQ(task.speedDiscription(), c.text) << c.speed;
  }
}

TEST_F(MediaDownloadTaskInfoTest, EveryTwentiethProgressReportRecomputesTheSpeed) {
  MediaDownloadTaskInfo task;
  // Nineteen reports stay one short of a calculation, so only the count moves.
  for (int i = 1; i < 20; ++i) task.setQueueTotalSize(4096);
  EXPECT_EQ(task.count, 19);
  EXPECT_EQ(task.lastQueueTotalSize, 0u);   // not calculated yet

  task.setQueueTotalSize(4096);   // the first calculation has nothing to compare with
  EXPECT_EQ(task.count, 0);
  EXPECT_EQ(task.lastQueueTotalSize, 4096u);
  EXPECT_EQ(task.downloadSpeed, 0u);
  EXPECT_TRUE(task.speedSampleArray.empty());

  kes::RunLoop::main().advance(0.5);
  // Only the total at the twentieth report matters: 1024 more bytes over 0.5 s give 2048 bytes a
  // second.
  for (int i = 0; i < 20; ++i) task.setQueueTotalSize(4096 + 1024);
  EXPECT_EQ(task.downloadSpeed, 2048u);
  EXPECT_EQ(task.speedDiscription(), "2KB/S");
  EXPECT_DOUBLE_EQ(task.lastCalculateTime, secondsNow());
}

TEST_F(MediaDownloadTaskInfoTest, FiveSamplesAreAveragedAndASixthDropsTheOldest) {
  MediaDownloadTaskInfo task;
  primed(task);
  for (uint32_t sample : {100u, 200u, 300u, 400u}) {
    oneSecondLater(task, sample);
    EXPECT_EQ(task.downloadSpeed, sample) << "fewer than five samples show the latest";
  }
  // The fifth sample switches to the average: (100 + 200 + 300 + 400 + 500) / 5 = 300.
  oneSecondLater(task, 500);
  EXPECT_EQ(task.downloadSpeed, 300u);
  oneSecondLater(task, 601);
  EXPECT_EQ(task.speedSampleArray, (std::deque<uint32_t>{200, 300, 400, 500, 601}));
  EXPECT_EQ(task.downloadSpeed, 400u);   // 2001 / 5, truncated
}

TEST_F(MediaDownloadTaskInfoTest, ACalculationOutsideTheTimeWindowTakesNoSample) {
  struct Case { double after; };
  // One gap is too long and one too short for a sample; the exact limits are not pinned down here.
  const Case cases[] = {{2.5}, {0.005}};
  for (const auto& c : cases) {
    MediaDownloadTaskInfo task;
    primed(task);
    oneSecondLater(task, 2048);
    kes::RunLoop::main().advance(c.after);
    task.queueTotalSize += 100000;
    task.calculateSpeed();
    EXPECT_EQ(task.downloadSpeed, 2048u) << c.after;
    EXPECT_EQ(task.speedSampleArray.size(), 1u) << c.after;
    // The total and time still move on, so the 100000 bytes skipped here cannot inflate the next
    // sample.
    EXPECT_EQ(task.lastQueueTotalSize, task.queueTotalSize) << c.after;
    EXPECT_DOUBLE_EQ(task.lastCalculateTime, secondsNow()) << c.after;
  }
}

TEST_F(MediaDownloadTaskInfoTest, ANewQueueCountingFromZeroGivesAZeroSample) {
  MediaDownloadTaskInfo task;
  primed(task, 50000);
  oneSecondLater(task, 2048);
  kes::RunLoop::main().advance(1.0);
  // The last total was 50000 + 2048 = 52048, so an unsigned 300 - 52048 would wrap to a huge
  // speed; the sample must be 0 instead.
  task.queueTotalSize = 300;   // a new request queue
  task.calculateSpeed();
  EXPECT_EQ(task.speedSampleArray, (std::deque<uint32_t>{2048, 0}));
  EXPECT_EQ(task.downloadSpeed, 0u);
  EXPECT_EQ(task.speedDiscription(), "0B/S");
}

TEST_F(MediaDownloadTaskInfoTest, ClearingTheSpeedKeepsTheLastTotalAndTime) {
  MediaDownloadTaskInfo task;
  primed(task);
  oneSecondLater(task, 5000);
  double calculatedAt = task.lastCalculateTime;
  task.clearSpeedBuffer();
  EXPECT_EQ(task.downloadSpeed, 0u);
  EXPECT_EQ(task.speedDiscription(), "0B/S");
  EXPECT_TRUE(task.speedSampleArray.empty());
  // 1000 from priming plus 5000. Because the total survives the clearing, the next calculation has
  // something to compare with and need not be primed again.
  EXPECT_EQ(task.lastQueueTotalSize, 6000u);
  EXPECT_EQ(task.lastCalculateTime, calculatedAt);
}
