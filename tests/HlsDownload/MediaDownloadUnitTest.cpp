// A task's state machine: whole downloads against the fixture service,
// resuming from what a task folder holds, and the completion rules.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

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

// Query strings and absolute addresses keep their line for the fetch; the
// file takes the plain name; a name listed twice is fetched once.
TEST(MediaDownloadUnitPlaylist, SegmentLinesGiveAPlainNameAndTheirAddress) {
  using Segment = MediaDownloadUnit::PlaylistSegment;
  struct Case { const char* text; std::vector<Segment> want; };
  const Case cases[] = {
      {"a.ts?token=1&x=2\n", {{"a.ts", "a.ts?token=1&x=2"}}},
      {"HTTPS://cdn.example/ep/b.ts?sig=z\n", {{"b.ts", "HTTPS://cdn.example/ep/b.ts?sig=z"}}},
      {"http://cdn.example/c.ts#f\n", {{"c.ts", "http://cdn.example/c.ts#f"}}},
      {"a.ts\nhttp://h/x/a.ts\na.ts?v=2\nb.ts\n", {{"a.ts", "a.ts"}, {"b.ts", "b.ts"}}},
      {"http://h/\nhttp://h\nftp://h/d.ts\nsub/e.ts?q=1\nhttp://h/x/..\n", {}},
      {"#EXT-X-KEY:URI=\"k.ts\"\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(MediaDownloadUnit::segmentsInPlaylist(c.text), c.want) << c.text;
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

// A playlist that lands while its run is paused, before the main loop hears
// of it, is read when the task starts again instead of failing it.
TEST_F(HlsDownloadTest, APlaylistThatLandsUnheardBeforeAPauseIsReadOnResume) {
  unit->startDownload();
  // Waits on the transfer thread alone: the finished reply stays unheard.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(taskFolder() / "index.m3u8") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(std::filesystem::exists(taskFolder() / "index.m3u8"));
  unit->pauseDownload();
  ASSERT_EQ(task->downloadState, 2);
  kes::RunLoop::main().runFor(0.2);

  unit->setMediaDownloadState(1);
  unit->downloadUncompletedTS();
  ASSERT_TRUE(waitFor([&] { return task->downloadState == 4 || task->downloadState == 5; }));
  ASSERT_EQ(task->downloadState, 4);
  expectCompleteFolder();
  EXPECT_EQ(task->tsNumAccrodingToM3U8, 10);
  EXPECT_EQ(requestsFor("/hls/ep1/index.m3u8"), 1);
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
  EXPECT_EQ(storedRow()->tsNumAccrodingToM3U8.value_or(0), 10) << "a row killed before its count gets it now";
  EXPECT_EQ(task->downloadedTSNum, 3);
  EXPECT_EQ(storedRow()->downloadedTSNum.value_or(0), 3);
  auto all = sampleSegments();
  std::vector<std::string> want(all.begin() + 3, all.end());
  EXPECT_EQ(task->tsNeededFileNameList, want);

  place(taskFolder(), sampleSegments());
  unit->loadUnCompletedTSFileName();
  EXPECT_EQ(task->downloadState, 4);
  EXPECT_EQ(storedRow()->downloadedTSNum.value_or(0), 10) << "files written before a kill, row not yet";
  EXPECT_DOUBLE_EQ(storedRow()->downloadedPercents.value_or(0), 1.0);
  EXPECT_TRUE(manager->events.empty()) << "from waiting there is nothing to report";
}

// A playlist that names nothing to fetch fails the task with its report and
// loses the playlist, so the next start fetches it anew.
TEST_F(HlsDownloadTest, APlaylistWithoutSegmentsFailsTheTask) {
  for (const char* playlist : {"empty.m3u8"}) {
    task->downloadM3U8URL = service().baseUrl() + "/hls/ep1/" + playlist;
    kes::test::LogCapture log;
    unit->startDownload();
    ASSERT_TRUE(waitForState(5)) << playlist;
    EXPECT_TRUE(log.contains("M3U8 File Error!"));
    EXPECT_EQ(manager->events, std::vector<std::string>{"failed"});
    EXPECT_EQ(storedRow()->downloadState.value_or(0), 5);
    EXPECT_FALSE(std::filesystem::exists(taskFolder() / "index.m3u8"));
    EXPECT_EQ(unit->tsFileDownloader, nullptr);
  }
}

// A segment answered with an error status does not count: the run ends
// incomplete, is tried again and fetches only that segment.
TEST_F(HlsDownloadTest, ASegmentAnsweredWithAnErrorIsFetchedAgainBeforeCompletion) {
  service().fault("/hls/ep1/seg3.ts", "status500", nullptr, 1);
  unit->startDownload();
  ASSERT_TRUE(waitForState(4));
  expectCompleteFolder();
  EXPECT_EQ(requestsFor("/hls/ep1/seg3.ts"), 2);
  EXPECT_EQ(requestsFor("/hls/ep1/seg4.ts"), 1);
  EXPECT_EQ(manager->events, std::vector<std::string>{"completed"});
  EXPECT_EQ(storedRow()->downloadState.value_or(0), 4);
}

// A segment that keeps failing ends the task failed, with its report, after
// the failure limit counted across the runs.
TEST_F(HlsDownloadTest, ASegmentThatKeepsFailingFailsTheTask) {
  service().fault("/hls/ep1/seg3.ts", "status500");
  unit->startDownload();
  ASSERT_TRUE(waitForState(5));
  const int asked = requestsFor("/hls/ep1/seg3.ts");
  EXPECT_GE(asked, DownloadActor::kFailedCompletionsBeforeFailure + 1);
  EXPECT_FALSE(std::filesystem::exists(taskFolder() / "seg3.ts"));
  EXPECT_EQ(manager->events, std::vector<std::string>{"failed"});
  EXPECT_EQ(storedRow()->downloadState.value_or(0), 5);
  kes::RunLoop::main().runFor(1.0);
  EXPECT_EQ(requestsFor("/hls/ep1/seg3.ts"), asked) << "no more runs";
}

// Lines with a query string or an absolute address are fetched there and
// stored under the plain name; a name listed twice is fetched once.
TEST_F(HlsDownloadTest, SegmentsAreFetchedAtTheirLinesAndStoredUnderTheirNames) {
  std::string text = "#EXTM3U\n";
  for (int i = 0; i < 10; ++i) {
    std::string name = "seg" + std::to_string(i) + ".ts";
    if (i % 3 == 0) text += name + "?token=" + std::to_string(i) + "\n";
    else if (i % 3 == 1) text += service().baseUrl() + "/hls/ep1/" + name + "\n";
    else text += name + "\n";
  }
  text += "seg2.ts\n" + service().baseUrl() + "/hls/ep1/seg5.ts?again=1\n#EXT-X-ENDLIST\n";
  std::filesystem::create_directories(taskFolder());
  std::ofstream(taskFolder() / "index.m3u8") << text;
  task->downloadState = 3;
  unit->loadUnCompletedTSFileName();
  EXPECT_EQ(task->tsNumAccrodingToM3U8, 10);
  unit->downloadUncompletedTS();
  ASSERT_TRUE(waitForState(4));
  expectCompleteFolder();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(requestsFor("/hls/ep1/seg" + std::to_string(i) + ".ts"), 1) << i;
  bool queried = false;
  for (const auto& r : service().requests())
    if (r.value("path", "") == "/hls/ep1/seg3.ts") queried = r.dump().find("token") != std::string::npos;
  EXPECT_TRUE(queried) << "the query string is sent";
}

}  // namespace
