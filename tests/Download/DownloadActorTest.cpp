// The fetch run's own decisions: lanes, the end-of-run rules and the reply
// checks, the latter against the fixture service.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "Classes/Download/DownloadActor.h"
#include "Classes/Download/DownloadServerToken.h"
#include "tests/Download/HlsDownloadTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using hlstest::HlsDownloadTest;

// Notes each callback as a short text in order of arrival. Comparing the whole list shows extra or
// repeated calls too, and an empty list means that nothing was reported.
struct RecordingUnit : DownloadActionDelegate {
  std::vector<std::string> events;
  void notifyM3u8DownloadComplete() override { events.push_back("m3u8"); }
  void notifymediaDownloadComplete() override { events.push_back("media"); }
  void notifyDownloadStateChanged(int state) override { events.push_back("state" + std::to_string(state)); }
  void notifyRunEndedIncomplete() override { events.push_back("incomplete"); }
  void notifyStorageFailed() override { events.push_back("storage"); }
};

TEST(DownloadActorLanes, SplitsByIndexModuloFour) {
  // Item i goes to lane i % 4 and keeps its order within the lane, so of ten items lane 1 gets 1,
  // 5 and 9. Four lanes come back even when there are fewer items; the spare ones are empty.
  struct Case { int count; std::vector<std::vector<int>> want; };
  const Case cases[] = {
      {10, {{0, 4, 8}, {1, 5, 9}, {2, 6}, {3, 7}}},
      {3, {{0}, {1}, {2}, {}}},
      {0, {{}, {}, {}, {}}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> items;
    for (int i = 0; i < c.count; ++i) items.push_back(std::to_string(i));
    auto lanes = DownloadActor::devideLargeArrayIntoSmall(items, DownloadActor::kLaneCount);
    ASSERT_EQ(lanes.size(), 4u);
    for (size_t lane = 0; lane < 4; ++lane) {
      std::vector<std::string> want;
      for (int i : c.want[lane]) want.push_back(std::to_string(i));
      EXPECT_EQ(lanes[lane], want) << c.count << " items, lane " << lane;
    }
  }
}

TEST(DownloadActorEnd, QueueCompleteAppliesItsRulesInOrder) {
  struct Case {
    const char* name;
    bool playlistRun, m3u8Done, refused, failed, paused;
    int done, total, failedTimesBefore;
    bool timedOut, lost, storage;
    std::vector<std::string> want;
    const char* logLine;
  };
  // The cases fix which rule wins. A pause silences the run even when the refusal and failure
  // flags are set too, and a storage failure is reported ahead of a lost connection. A refusal or
  // a failed request makes the run incomplete although 100 of 100 segments are counted. Without
  // such flags, a media run passes with one segment missing, 99 of 100, but not with two.
  const Case cases[] = {
      {"all but one", false, false, false, false, false, 99, 100, 0, false, false, false, {"media"}, "media ts queueComplete!"},
      {"two missing", false, false, false, false, false, 98, 100, 0, false, false, false, {"incomplete"}, "queue complete by unkown error!"},
      {"refused last", false, false, true, false, false, 100, 100, 0, false, false, false, {"incomplete"}, "isNetWorkredirector == YES"},
      {"paused first", false, false, true, true, true, 100, 100, 0, false, false, false, {}, "Causes queueComplete"},
      {"timed out", false, false, false, true, false, 5, 10, 0, true, false, false, {"incomplete"}, "Causes queueComplete"},
      {"connection lost", true, false, false, true, false, 0, 0, 0, false, true, false, {"incomplete"}, "Causes queueComplete"},
      {"disk full", false, false, false, true, false, 5, 10, 0, false, true, true, {"storage"}, "could not be written"},
      {"failed", false, false, false, true, false, 100, 100, 4, false, false, false, {"incomplete"}, "Http request Failed!"},
      {"playlist", true, true, false, false, false, 0, 0, 0, false, false, false, {"m3u8"}, "m3u8 queueComplete"},
      {"playlist not done", true, false, false, false, false, 0, 0, 0, false, false, false, {"incomplete"}, "queue complete by unkown error!"},
  };
  for (const auto& c : cases) {
    auto task = std::make_shared<MediaDownloadTaskInfo>();
    task->downloadedTSNum = c.done;
    task->tsNumAccrodingToM3U8 = c.total;
    // The flags that fetching would set are set by hand here, so queueComplete can be tried on its
    // own with combinations that are hard to provoke with real replies.
    auto run = DownloadActor::initWithMediaInfo(task);
    auto unit = std::make_shared<RecordingUnit>();
    run->actionDelegate = unit;
    run->currentReqIsForM3U8 = c.playlistRun;
    run->m3u8ReqFinishedJustNow = c.m3u8Done;
    run->isNetWorkRedirector = c.refused;
    run->requestFailedFlag = c.failed;
    run->downloadPaused = c.paused;
    run->requesetFailedTimes = c.failedTimesBefore;
    run->connectionTimeOut = c.timedOut;
    run->connectionFailed = c.lost;
    run->storageFailed = c.storage;
    // Created anew just before the call, so a line logged for an earlier case cannot satisfy the
    // check.
    kes::test::LogCapture log;
    run->queueComplete();
    EXPECT_EQ(unit->events, c.want) << c.name;
    EXPECT_TRUE(log.contains(c.logLine)) << c.name;
  }
}

TEST(DownloadServerTokenCheck, ContainsTheTokenExactly) {
  DownloadServerToken::setValue("KesFixture");
  // An absent header passes, but an empty one is refused, so the two must stay distinct; accepts
  // receives a null pointer for the first. The token may stand inside a longer text, and upper and
  // lower case matter.
  struct Case { std::optional<std::string> header; bool passes; };
  const Case cases[] = {
      {std::nullopt, true}, {"KesFixture", true}, {"nginx KesFixture/2", true},
      {"kesfixture", false}, {"Kes", false}, {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DownloadServerToken::accepts(c.header ? &*c.header : nullptr), c.passes) << c.header.value_or("(none)");
}

TEST(DownloadServerTokenCheck, ComesFromTheConfigurationFileElseTheDefault) {
  kes::test::TemporaryHome home;
  const std::string file = home.dir() + "/token.conf";
  const char* previous = std::getenv("KES_CONFIG");
  // The text is copied at once because a later setenv may invalidate the pointer that getenv
  // returned. Afterwards `previous` only tells whether the variable was set.
  std::string saved = previous ? previous : "";
  ::setenv("KES_CONFIG", file.c_str(), 1);
  struct Case { const char* content; std::string want; };
  const Case cases[] = {
      {R"({"download": {"serverToken": "MediaEdge"}})", "MediaEdge"},
      {R"({"download": {"serverToken": ""}})", DownloadServerToken::kDefaultToken},
      {R"({"download": {"serverToken": 7}})", DownloadServerToken::kDefaultToken},
      {"not json", DownloadServerToken::kDefaultToken},
      {nullptr, DownloadServerToken::kDefaultToken},
  };
  for (const auto& c : cases) {
    // Removing the file first lets the null case run with no file at all, not with the content of
    // the case before.
    std::filesystem::remove(file);
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before reload reads it.
    if (c.content) std::ofstream(file) << c.content;
    DownloadServerToken::reload();
    EXPECT_EQ(DownloadServerToken::value(), c.want) << (c.content ? c.content : "(no file)");
  }
  if (previous) ::setenv("KES_CONFIG", saved.c_str(), 1); else ::unsetenv("KES_CONFIG");
  // The token is shared by the whole process, so the value that other tests use is put back.
  DownloadServerToken::setValue("KesFixture");
}

// A reply from a server without the token blocks the run; what it sent is
// neither kept nor resumed, and continuing fetches that segment afresh.
TEST_F(HlsDownloadTest, AForeignServerBlocksTheRunUntilContinued) {
  // The server name differs from the expected token only in case, which is enough to be refused.
  // The final 1 limits the fault to one request, so the second attempt gets a proper reply.
  service().fault("/hls/ep1/seg2.ts", "wrongServer", "kesfixture", 1);
  unit->startDownload();
  ASSERT_TRUE(waitFor([&] { return unit->currentDownloader && unit->currentDownloader->downloadBlocked; }));
  EXPECT_EQ(task->downloadState, 1) << "a blocked task stays downloading";
  // Time is allowed to pass here to show that a blocked run does not go on by itself: no file
  // appears and the manager hears nothing.
  kes::RunLoop::main().runFor(1.5);
  EXPECT_FALSE(std::filesystem::exists(taskFolder() / "seg2.ts"));
  EXPECT_FALSE(std::filesystem::exists(taskFolder() / "seg2.ts.temp"));
  EXPECT_TRUE(manager->events.empty());

  unit->continueDownload();
  ASSERT_TRUE(waitForState(4));
  EXPECT_EQ(requestsFor("/hls/ep1/seg2.ts"), 2);
  expectCompleteFolder();
}

// A refused status stops only its lane; the other lanes go on.
TEST_F(HlsDownloadTest, ARefusedSegmentStopsItsLaneOnly) {
  // No limit is given here, so the segment stays refused.
  service().fault("/hls/ep1/seg3.ts", "status500");
  kes::test::LogCapture log;
  unit->startDownload();
  ASSERT_TRUE(waitFor([&] { return log.contains("queue complete by unkown error!"); }));
  // Lane 3 holds seg3 and seg7, so 8 of 10 segments arrive. Two missing is one more than the end
  // rule tolerates, hence the incomplete run and not a finished one.
  EXPECT_EQ(task->downloadedTSNum, 8) << "seg3 and seg7, its lane's next, are missing";
  EXPECT_EQ(requestsFor("/hls/ep1/seg7.ts"), 0);
  EXPECT_EQ(task->downloadState, 1);
  EXPECT_FALSE(std::filesystem::exists(taskFolder() / "seg3.ts")) << "an error page is not a segment";
  EXPECT_TRUE(manager->events.empty());
}

// A cut-off reply is a connection failure: the task waits to try again, a
// continue (Wi-Fi back, the foreground) restarts it at once, and the partial
// file is resumed into the right bytes.
TEST_F(HlsDownloadTest, AConnectionFailureWaitsToRetryAndResumes) {
  // The final 1 cuts off a single reply, so the request after the continue can finish the segment.
  service().fault("/hls/ep1/seg5.ts", "cutoff", 2000, 1);
  unit->startDownload();
  ASSERT_TRUE(waitFor([&] { return unit->isWaitingToRetry(); }));
  EXPECT_TRUE(unit->currentDownloader->connectionFailed);
  EXPECT_EQ(task->downloadState, 1);
  unit->continueDownload();
  ASSERT_TRUE(waitForState(4));
  expectCompleteFolder();
  // The list holds just the completion: the interruption in between was not passed on to the
  // manager.
  EXPECT_EQ(manager->events, std::vector<std::string>{"completed"});
}

}  // namespace
