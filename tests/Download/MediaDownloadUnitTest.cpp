// A task's state machine: whole downloads against the fixture service,
// resuming from what a task folder holds, and the completion rules.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <openssl/evp.h>

#include "Classes/Download/LocalHttpServer.h"
#include "Classes/Download/MediaDownloadUnit.h"
#include "tests/Download/HlsDownloadTestSupport.h"
#include "tests/support/LocalServerTestSupport.h"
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
      {"SEG0.TS\nseg1.Ts?x=1\n", {{"SEG0.TS", "SEG0.TS"}, {"seg1.Ts", "seg1.Ts?x=1"}}},
      {"seg 1.ts\nseg%202.ts\na%2Fb.ts\n%2E%2E.ts\n", {{"seg 1.ts", "seg 1.ts"}, {"seg 2.ts", "seg%202.ts"}, {"...ts", "%2E%2E.ts"}}},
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
  kes::RunLoop::main().useVirtualClock();
  service().fault("/hls/ep1/seg3.ts", "status500", nullptr, 1);
  unit->startDownload();
  ASSERT_TRUE(driveUntil([&] { return task->downloadState == 4; }));
  expectCompleteFolder();
  EXPECT_EQ(requestsFor("/hls/ep1/seg3.ts"), 2);
  EXPECT_EQ(requestsFor("/hls/ep1/seg4.ts"), 1);
  EXPECT_EQ(manager->events, std::vector<std::string>{"completed"});
  EXPECT_EQ(storedRow()->downloadState.value_or(0), 4);
}

// A segment that keeps failing ends the task failed, with its report, once
// the retries with their growing waits are spent; nothing runs after that.
// The second run still fetches seg7, the next of seg3's lane: that progress
// starts the waits over.
TEST_F(HlsDownloadTest, ASegmentThatKeepsFailingFailsTheTask) {
  kes::RunLoop::main().useVirtualClock();
  service().fault("/hls/ep1/seg3.ts", "status500");
  unit->startDownload();
  std::vector<double> waits;
  ASSERT_TRUE(driveUntil([&] { return task->downloadState == 5; }, &waits));
  EXPECT_EQ(waits, (std::vector<double>{2, 2, 4, 8, 16, 32}));
  EXPECT_EQ(requestsFor("/hls/ep1/seg3.ts"), MediaDownloadUnit::kRetriesBeforeFailure + 2);
  EXPECT_FALSE(std::filesystem::exists(taskFolder() / "seg3.ts"));
  EXPECT_EQ(manager->events, std::vector<std::string>{"failed"});
  EXPECT_EQ(storedRow()->downloadState.value_or(0), 5);
  EXPECT_FALSE(unit->isWaitingToRetry());
  kes::RunLoop::main().advance(120);
  EXPECT_EQ(requestsFor("/hls/ep1/seg3.ts"), MediaDownloadUnit::kRetriesBeforeFailure + 2) << "no more runs";
}

// A service that drops every connection: tried again after 2, 4, 8, 16 and
// 32 s. Back within that minute, the episode completes by itself; gone for
// longer, the task fails with its report instead of staying "downloading".
TEST_F(HlsDownloadTest, AServiceThatIsGoneIsRetriedWithGrowingWaits) {
  struct Case { int failures; int wantState; std::vector<double> waits; std::vector<std::string> events; };
  const Case cases[] = {
      {4, 4, {2, 4, 8, 16}, {"completed"}},
      {-1, 5, {2, 4, 8, 16, 32}, {"failed"}},
  };
  for (const auto& c : cases) {
    service().reset();
    kes::RunLoop::main().useVirtualClock();
    std::filesystem::remove_all(taskFolder());
    manager->events.clear();
    task->downloadState = 1;
    service().fault("/hls/ep1/index.m3u8", "cutoff", 0, c.failures);
    unit->startDownload();
    std::vector<double> waits;
    ASSERT_TRUE(driveUntil([&] { return task->downloadState == c.wantState; }, &waits)) << c.failures;
    EXPECT_EQ(waits, c.waits) << c.failures;
    EXPECT_EQ(manager->events, c.events) << c.failures;
    EXPECT_EQ(storedRow()->downloadState.value_or(0), c.wantState) << c.failures;
    EXPECT_EQ(requestsFor("/hls/ep1/index.m3u8"), static_cast<int>(c.waits.size()) + 1) << c.failures;
    if (c.wantState == 4) expectCompleteFolder();
  }
}

// A server whose every reply stalls (its headers come, its body never does)
// times out after the client's own retries, and the task's retries end in
// failure, not in a task that says "downloading" with nothing in flight.
TEST_F(HlsDownloadTest, AServerThatStallsEveryReplyFailsTheTask) {
  DownloadActor::setTimeOutSeconds(0.2);
  kes::RunLoop::main().useVirtualClock();
  service().fault("/hls/ep1/index.m3u8", "stall", 0);
  unit->startDownload();
  ASSERT_TRUE(driveUntil([&] { return task->downloadState == 5; }));
  EXPECT_TRUE(unit->currentDownloader->connectionTimeOut);
  EXPECT_EQ(unit->currentDownloader->requestQueue->requestsCount(), 0u);
  EXPECT_EQ(manager->events, std::vector<std::string>{"failed"});
  EXPECT_EQ(storedRow()->downloadState.value_or(0), 5);
}

// A disk that refuses a write (the segment's temporary file leads to a full
// device): the task stops paused with its state stored, the manager hears of
// the lack of space and starts nothing, the partial segment goes, and the
// segments already fetched stay as they were.
TEST_F(HlsDownloadTest, AFullDiskStopsTheTaskAndRemovesThePartialSegment) {
  ASSERT_TRUE(std::filesystem::exists("/dev/full"));
  struct SpaceManager : hlstest::RecordingManager {
    void downloadingTaskStoppedForSpace(double) override { events.push_back("space"); }
  };
  auto spaceManager = std::make_shared<SpaceManager>();
  unit->setDlStateDelegate(spaceManager);
  place(taskFolder(), {"index.m3u8", "seg0.ts", "seg1.ts", "seg2.ts"});
  std::filesystem::create_symlink("/dev/full", taskFolder() / "seg3.ts.temp");
  task->downloadState = 1;
  unit->loadUnCompletedTSFileName();
  unit->downloadUncompletedTS();
  ASSERT_TRUE(waitFor([&] { return task->downloadState == 2; }));
  EXPECT_EQ(spaceManager->events, std::vector<std::string>{"space"});
  EXPECT_EQ(storedRow()->downloadState.value_or(0), 2);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(taskFolder() / "seg3.ts.temp")));
  EXPECT_FALSE(std::filesystem::exists(taskFolder() / "seg3.ts"));
  for (const char* name : {"seg0.ts", "seg1.ts", "seg2.ts", "index.m3u8"})
    EXPECT_EQ(hlstest::readAll(taskFolder() / name), hlstest::readAll(hlstest::sampleEpisode() / name)) << name;
  EXPECT_FALSE(unit->isWaitingToRetry()) << "a full disk is not tried again by itself";
  for (const auto& entry : std::filesystem::directory_iterator(taskFolder()))
    EXPECT_NE(entry.path().extension(), ".temp") << entry.path();
}

// The escaped request of a segment: its plain name escaped, its query kept.
TEST(MediaDownloadUnitPlaylist, SegmentRequestsEscapeTheirNames) {
  MediaDownloadTaskInfo task;
  task.downloadTsURL = "http://h/ep/";
  task.tsAddressByName = {{"seg 2.ts", "seg%202.ts"}, {"q.ts", "q.ts?a=b c&d=1"}, {"abs.ts", "http://c/x y/abs.ts"}};
  struct Case { const char* name; const char* want; };
  const Case cases[] = {
      {"SEG0.TS", "http://h/ep/SEG0.TS"},        {"seg 1.ts", "http://h/ep/seg%201.ts"},
      {"seg 2.ts", "http://h/ep/seg%202.ts"},    {"50%[x].ts", "http://h/ep/50%25%5Bx%5D.ts"},
      {"q.ts", "http://h/ep/q.ts?a=b%20c&d=1"},  {"abs.ts", "http://c/x%20y/abs.ts"},
  };
  for (const auto& c : cases) EXPECT_EQ(DownloadActor::segmentAddress(task, c.name), c.want) << c.name;
}

// AES-128-CBC with the sample episode's IV: what a player does with a segment.
std::string decrypted(const std::string& cipher, const std::string& key) {
  unsigned char iv[16] = {};
  iv[15] = 1;
  std::string plain(cipher.size() + 16, '\0');
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  int written = 0;
  int last = 0;
  bool ok = key.size() == 16 &&
            EVP_DecryptInit_ex(context, EVP_aes_128_cbc(), nullptr,
                               reinterpret_cast<const unsigned char*>(key.data()), iv) == 1 &&
            EVP_DecryptUpdate(context, reinterpret_cast<unsigned char*>(plain.data()), &written,
                              reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(cipher.size())) == 1 &&
            EVP_DecryptFinal_ex(context, reinterpret_cast<unsigned char*>(plain.data()) + written, &last) == 1;
  EVP_CIPHER_CTX_free(context);
  return ok ? plain.substr(0, static_cast<size_t>(written + last)) : std::string();
}

// An encrypted episode: its key comes into the task folder and the playlist
// kept there names that copy, so the playlist, the key and the segments all
// come from the loopback server, and the segments decrypt to the episode.
TEST_F(HlsDownloadTest, AnEncryptedEpisodePlaysFromTheLocalServerAlone) {
  task->downloadM3U8URL = service().baseUrl() + "/hls/enc1/index.m3u8";
  task->downloadTsURL = service().baseUrl() + "/hls/enc1/";
  unit->startDownload();
  ASSERT_TRUE(waitFor([&] { return task->downloadState == 4 || task->downloadState == 5; }));
  ASSERT_EQ(task->downloadState, 4);
  EXPECT_EQ(requestsFor("/hls/enc1/enc.key"), 1);

  LocalHttpServer::setPort(0);
  LocalHttpServer server;
  ASSERT_TRUE(server.startHttpServer(false));
  const std::string local = "http://127.0.0.1:" + std::to_string(server.localHttpServer->listeningPort()) + "/h1/";
  LocalHttpServer::setPort(kes::HttpFileServer::kDefaultPort);
  const std::string playlist = localserver::fetch(local + "index.m3u8").body;
  EXPECT_NE(playlist.find("#EXT-X-KEY:METHOD=AES-128,URI=\"key0.key\",IV=0x"), std::string::npos) << playlist;
  EXPECT_EQ(playlist.find("http"), std::string::npos) << "nothing outside the task folder: " << playlist;
  const std::string key = localserver::fetch(local + "key0.key").body;
  const auto encrypted = std::filesystem::path(KES_SOURCE_DIR) / "tools" / "fixture-service" / "data" / "hls" / "enc1";
  EXPECT_EQ(key, hlstest::readAll(encrypted / "enc.key"));
  for (const auto& name : sampleSegments())
    EXPECT_EQ(decrypted(localserver::fetch(local + name).body, key), hlstest::readAll(hlstest::sampleEpisode() / name))
        << name;
  server.stopHttpServer();
}

// A key that cannot be fetched fails the task: no segment is fetched, and
// the playlist goes so the next start begins afresh.
TEST_F(HlsDownloadTest, AKeyThatCannotBeFetchedFailsTheTask) {
  task->downloadM3U8URL = service().baseUrl() + "/hls/enc1/nokey.m3u8";
  task->downloadTsURL = service().baseUrl() + "/hls/enc1/";
  unit->startDownload();
  ASSERT_TRUE(waitFor([&] { return task->downloadState == 4 || task->downloadState == 5; }));
  EXPECT_EQ(task->downloadState, 5);
  EXPECT_EQ(manager->events, std::vector<std::string>{"failed"});
  EXPECT_EQ(requestsFor("/hls/enc1/missing.key"), 1);
  EXPECT_EQ(requestsFor("/hls/enc1/seg0.ts"), 0);
  EXPECT_FALSE(std::filesystem::exists(taskFolder() / "index.m3u8"));
  EXPECT_EQ(storedRow()->downloadState.value_or(0), 5);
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
