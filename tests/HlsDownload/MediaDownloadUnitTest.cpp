// A task's state machine: whole downloads against the fixture service,
// resuming from what a task folder holds, and the completion rules.
#include <gtest/gtest.h>

#include "Classes/Download/MediaDownloadUnit.h"
#include "tests/HlsDownload/HlsDownloadTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using hlstest::HlsDownloadTest;
using hlstest::sampleSegments;

TEST(MediaDownloadUnitPlaylist, ReadsTrimmedSegmentLinesInOrder) {
  struct Case { const char* text; std::vector<std::string> want; };
  const Case cases[] = {
      {"#EXTM3U\n#EXTINF:1,\na.ts\n#EXTINF:1,\nb.ts\n#EXT-X-ENDLIST\n", {"a.ts", "b.ts"}},
      {"#EXTM3U\r\n  a.ts \r\n\tb.ts\t\r\n", {"a.ts", "b.ts"}},
      {"#EXTM3U\nother.m3u8\nhttp://x/y.aac\nclip.tsx\n", {}},
      {"../up.ts\nsub/in.ts\n/abs.ts\nok.ts", {"ok.ts"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(MediaDownloadUnit::segmentNamesInPlaylist(c.text), c.want) << c.text;
}

TEST_F(HlsDownloadTest, DownloadsThePlaylistThenEverySegment) {
  unit->startDownload();
  ASSERT_TRUE(waitForState(4));
  expectCompleteFolder();
  EXPECT_EQ(hlstest::readAll(taskFolder() / "index.m3u8"), hlstest::readAll(hlstest::sampleEpisode() / "index.m3u8"));
  EXPECT_FALSE(std::filesystem::exists(taskFolder() / "playlist.temp"));
  EXPECT_EQ(manager->events, std::vector<std::string>{"completed"});
  EXPECT_EQ(unit->currentDownloader, nullptr);
  EXPECT_EQ(requestsFor("/hls/ep1/index.m3u8"), 1);
  uint64_t bytes = 0;
  for (const auto& name : sampleSegments()) {
    EXPECT_EQ(requestsFor("/hls/ep1/" + name), 1) << name;
    bytes += std::filesystem::file_size(hlstest::sampleEpisode() / name);
  }
  EXPECT_EQ(task->downloadedTSNum, 10);
  EXPECT_EQ(task->tsNumAccrodingToM3U8, 10);
  EXPECT_DOUBLE_EQ(task->downloadedSize, static_cast<double>(bytes));
  auto row = storedRow();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->downloadState.value_or(0), 4);
  EXPECT_EQ(row->downloadedTSNum.value_or(0), 10);
  EXPECT_EQ(row->tsNumAccrodingToM3U8.value_or(0), 10);
  EXPECT_DOUBLE_EQ(row->downloadedPercents.value_or(0), 1.0);
}

// Names that would leave the task folder are not fetched at all.
TEST_F(HlsDownloadTest, PlaylistNamesOutsideTheFolderAreRefused) {
  task->downloadM3U8URL = service().baseUrl() + "/hls/ep1/unsafe.m3u8";
  unit->startDownload();
  ASSERT_TRUE(waitForState(4));
  EXPECT_EQ(task->tsNumAccrodingToM3U8, 1);
  EXPECT_EQ(requestsFor("/hls/ep1/seg0.ts"), 1);
  for (const auto& r : service().requests()) {
    std::string path = r.value("path", "");
    EXPECT_TRUE(path == "/hls/ep1/unsafe.m3u8" || path == "/hls/ep1/seg0.ts") << path;
  }
  EXPECT_FALSE(std::filesystem::exists(taskFolder().parent_path() / "outside.ts"));
}

// The downloading task reports its pause while its requests still run, so the
// manager starts the next task first; then they are cancelled.
TEST_F(HlsDownloadTest, PauseReportsBeforeCancelling) {
  service().fault("*", "delay", 0.5);
  size_t runningAtReport = 0;
  manager->onPaused = [&] { runningAtReport = unit->currentDownloader->requestQueue->requestsCount(); };
  unit->startDownload();
  ASSERT_TRUE(waitFor([&] { return unit->currentDownloader == unit->tsFileDownloader && unit->tsFileDownloader &&
                                   unit->tsFileDownloader->requestQueue->requestsCount() == 4; }));
  unit->pauseDownload();
  EXPECT_EQ(manager->events, std::vector<std::string>{"paused"});
  EXPECT_EQ(runningAtReport, 4u);
  EXPECT_EQ(task->downloadState, 2);
  ASSERT_TRUE(waitFor([&] { return unit->tsFileDownloader->requestQueue->requestsCount() == 0; }));
  kes::RunLoop::main().runFor(1.0);
  EXPECT_EQ(task->downloadState, 2);
  EXPECT_LT(task->downloadedTSNum, 10);
}

TEST_F(HlsDownloadTest, ChangingToTheCurrentStateDoesNothing) {
  task->timeWhenStateChanges = "2000-01-01 00:00:00";
  DBServiceMediaDownload::sharedInstance().updateTaskStateAndChangeTime(*task->baseInfoEntity());
  task->setSpeedDiscription("5KB/S");
  unit->setMediaDownloadState(1);
  EXPECT_EQ(storedRow()->timeWhenStateChanges, "2000-01-01 00:00:00");
  EXPECT_EQ(task->speedDiscription(), "5KB/S");
  EXPECT_TRUE(manager->events.empty());
}

// Nothing left to fetch: at least 80% done completes, less fails and drops
// the playlist so the next start fetches it anew.
TEST_F(HlsDownloadTest, ResumeWithNothingNeededAppliesTheEightyPercentRule) {
  struct Case { int done; int wantState; bool playlistKept; std::vector<std::string> events; };
  const Case cases[] = {{8, 4, true, {"completed"}}, {7, 5, false, {"failed"}}};
  for (const auto& c : cases) {
    manager->events.clear();
    place(taskFolder(), {"index.m3u8"});
    task->downloadState = 1;
    task->tsNumAccrodingToM3U8 = 10;
    task->downloadedTSNum = c.done;
    task->tsNeededFileNameList.clear();
    unit->downloadUncompletedTS();
    EXPECT_EQ(task->downloadState, c.wantState) << c.done;
    EXPECT_EQ(std::filesystem::exists(taskFolder() / "index.m3u8"), c.playlistKept) << c.done;
    EXPECT_EQ(manager->events, c.events) << c.done;
    EXPECT_EQ(storedRow()->downloadState.value_or(0), c.wantState) << c.done;
  }
}

// A task found only under the older Caches root moves to Documents and
// fetches only what was not moved.
TEST_F(HlsDownloadTest, ResumeMovesATaskFromTheOlderRootAndFetchesTheRest) {
  std::vector<std::string> moved = {"index.m3u8", "seg0.ts", "seg1.ts", "seg2.ts", "seg3.ts", "seg4.ts"};
  place(otherTaskFolder(), moved);
  task->downloadState = 3;
  task->downloadedTSNum = 5;
  task->tsNumAccrodingToM3U8 = 10;
  unit->downloadUncompletedTS();
  EXPECT_FALSE(std::filesystem::exists(otherTaskFolder()));
  ASSERT_TRUE(waitForState(4));
  expectCompleteFolder();
  EXPECT_EQ(requestsFor("/hls/ep1/index.m3u8"), 0);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(requestsFor("/hls/ep1/seg" + std::to_string(i) + ".ts"), i < 5 ? 0 : 1) << i;
  EXPECT_EQ(task->downloadedTSNum, 10);
  EXPECT_EQ(manager->events, std::vector<std::string>{"completed"}) << "the segment run made it downloading";
}

// After a restart the needed list comes from the folder: every segment on
// disk completes the task, some missing are counted and listed.
TEST_F(HlsDownloadTest, StartUpRecomputesTheNeededSegmentsFromDisk) {
  place(taskFolder(), {"index.m3u8", "seg0.ts", "seg1.ts", "seg2.ts"});
  task->downloadState = 3;
  unit->loadUnCompletedTSFileName();
  EXPECT_EQ(task->tsNumAccrodingToM3U8, 10);
  EXPECT_EQ(task->downloadedTSNum, 3);
  EXPECT_EQ(storedRow()->downloadedTSNum.value_or(0), 3);
  auto all = sampleSegments();
  std::vector<std::string> want(all.begin() + 3, all.end());
  EXPECT_EQ(task->tsNeededFileNameList, want);

  place(taskFolder(), sampleSegments());
  unit->loadUnCompletedTSFileName();
  EXPECT_EQ(task->downloadState, 4);
  EXPECT_TRUE(manager->events.empty()) << "from waiting there is nothing to report";
}

TEST_F(HlsDownloadTest, APlaylistWithoutSegmentsLeavesTheTaskIdle) {
  task->downloadM3U8URL = service().baseUrl() + "/hls/ep1/empty.m3u8";
  kes::test::LogCapture log;
  unit->startDownload();
  ASSERT_TRUE(waitFor([&] { return log.contains("m3u8 queueComplete"); }));
  kes::RunLoop::main().runFor(0.2);
  EXPECT_EQ(task->downloadState, 1);
  EXPECT_EQ(task->tsNumAccrodingToM3U8, 0);
  EXPECT_EQ(unit->tsFileDownloader, nullptr);
  unit->loadUnCompletedTSFileName();
  EXPECT_TRUE(log.contains("M3U8 File Error!"));
}

}  // namespace
