// The download manager: its rules for new tasks, one task at a time in list
// order against the fixture service, start-up resume, and the network
// reaction on the main loop.
#include "Classes/Download/DownloadManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <thread>

#include "Classes/Download/DBServiceMediaDownload.h"
#include "Classes/Download/DiskCapacity.h"
#include "Classes/Download/KesNotifier.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/UI/StatManager/DownloadReportManager.h"
#include "tests/support/LogCapture.h"
#include "Classes/Download/DownloadServerToken.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Classes/UI/Player/PlayManagerBase.h"
#include "Classes/UI/Player/LocalTitlePlayer.h"
#include "Platform/Net/Reachability.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"
#include "tests/Download/HlsDownloadTestSupport.h"

namespace {

using hlstest::readAll;
using hlstest::sampleEpisode;
using hlstest::sampleSegments;

// These rules are static, so the cases need neither the fixture class nor a temporary home.
TEST(DownloadManagerRules, NamesAddressesAndHashIds) {
  // The episode title is joined with a space for tv and cartoon. A movie drops it even when one is
  // given, and an empty title leaves no trailing space.
  EXPECT_EQ(DownloadManager::prepareMediaName("剧", "tv", "第1集"), "剧 第1集");
  EXPECT_EQ(DownloadManager::prepareMediaName("剧", "cartoon", "第2集"), "剧 第2集");
  EXPECT_EQ(DownloadManager::prepareMediaName("片", "movie", "正片"), "片");
  EXPECT_EQ(DownloadManager::prepareMediaName("剧", "variety", ""), "剧");

  // The base ends at the last "/", even where the file name occurs earlier.
  EXPECT_EQ(DownloadManager::segmentBaseAddress("http://h/a/b/index.m3u8"), "http://h/a/b/");
  EXPECT_EQ(DownloadManager::segmentBaseAddress("http://h/index.m3u8/b/index.m3u8"), "http://h/index.m3u8/b/");

  // A hash id doubles as the name of the task's folder, so names that mean another directory or
  // contain a separator are refused, while "..x" is an ordinary name. The NUL case passes its
  // length of 3 because the plain literal would end at the NUL and become the usable "a".
  struct Case { std::string hash; bool usable; };
  const Case cases[] = {{"a1b2", true}, {"", false},    {".", false},         {"..", false},
                        {"a/b", false}, {"a\\b", false}, {std::string("a\0b", 3), false}, {"..x", true}};
  for (const auto& c : cases) EXPECT_EQ(DownloadManager::isUsableHashId(c.hash), c.usable) << c.hash;
}

// The manager, database, prompts and disk figures are singletons that outlive a test, so SetUp and
// TearDown bring them back to a known state. A test then places its rows or folders and calls
// loadAllTasks itself, since loading is what reads them.
class DownloadManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's own thread serves as the main loop, so nothing posted there runs until a test
    // pumps it through waitFor or runFor. The real clock is needed because the fixture service
    // answers in real time.
    kes::RunLoop::main().bindToCurrentThread();
    kes::RunLoop::main().useRealClock();
    KesFilePathManager::sharedInstance().createPathsIfNotExists();
    DBServiceMediaDownload::sharedInstance().reinitialize();
    DownloadServerToken::setValue("KesFixture");
    // Both figures are 100 GiB, which keeps the results independent of the disk of the machine
    // running the tests. The source has to be in place before the refresh below reads it.
    DiskCapacity::setFileSystemAttributesSource([] {
      return DiskCapacity::FileSystemAttributes{uint64_t(100) << 30, uint64_t(100) << 30};
    });
    DiskCapacity::sharedInstance().refreshPhysicalCapacityInfo();
    service().reset();
    manager().resetForTesting();
  }
  void TearDown() override {
    // The manager lets go of its tasks first. The short run of the loop at the end then handles
    // work that is still posted while the temporary home exists.
    manager().resetForTesting();
    DiskCapacity::setFileSystemAttributesSource(nullptr);
    kes::RunLoop::main().runFor(0.1);
  }
  static DownloadManager& manager() { return DownloadManager::sharedInstance(); }
  // The space prompt (type 8) on screen or waiting its turn.
  static bool spacePromptShownOrWaiting() {
    auto& prompts = KesPrompt::sharedInstance();
    const unsigned space = promptNumber(KesPromptType::NoDiskRoom);
    // Another prompt may hold the screen when the space prompt is raised, so the waiting list is
    // searched as well.
    if (prompts.currentPromptInfo() && prompts.currentPromptInfo()->type == space) return true;
    for (const auto& waiting : prompts.promptWaitingList())
      if (waiting.type == space) return true;
    return false;
  }
  static kes::test::FixtureService& service() { return kes::test::fixture(); }

  // Every task points at the same sample playlist, so tasks differ by hash id and size only. The
  // type is movie, which keeps the name free of an episode title. The size is in megabytes.
  MediaBaseInfo episode(const std::string& hash, double size = 0.1) const {
    MediaBaseInfo info;
    info.hashId = hash;
    info.mediaId = "m-" + hash;
    info.mediaName = "样片" + hash;
    info.mediaType = "movie";
    info.downloadURL = service().baseUrl() + "/hls/ep1/index.m3u8";
    info.mediaSize = size;
    return info;
  }
  // The number comes from the list in memory: 1 downloading, 2 paused, 3 waiting, 4 complete, 5
  // failed. A result of -1 means that the hash id is not listed.
  int state(const std::string& hash) {
    auto unit = manager().getAUnitFromDownloadList(hash);
    return unit ? unit->mediaTaskInfo->downloadState.load() : -1;
  }
  // The records are read from the database on each call, so a test can compare the stored state
  // with the one in memory. The result is null when no row has the hash id, so a caller that
  // dereferences it relies on the row being there.
  std::shared_ptr<DownloadTaskBaseInfoEntity> row(const std::string& hash) {
    for (auto& r : DBServiceMediaDownload::sharedInstance().allTaskRecords())
      if (r->hashID == hash) return r;
    return nullptr;
  }
  std::filesystem::path folder(const std::string& hash) const {
    return std::filesystem::path(home.documents()) / "kestrovaVideo" / hash;
  }
  // The segments are compared byte for byte with the sample episode. The playlist is left out, so
  // a true result says nothing about index.m3u8.
  bool folderComplete(const std::string& hash) {
    for (const auto& name : sampleSegments())
      if (readAll(folder(hash) / name) != readAll(sampleEpisode() / name)) return false;
    return true;
  }
  // Waiting has to pump the main loop, since a plain sleep on this thread would also hold up the
  // work being waited for. The result is false when the time runs out first.
  bool waitFor(const std::function<bool()>& done, double seconds = 30) {
    return kes::RunLoop::main().runUntil(done, seconds);
  }

  // As a member it is built before SetUp and destroyed after TearDown, so paths, database and
  // downloads have it for the whole test.
  kes::test::TemporaryHome home;
};

// A stored task is announced by the task-added toast over the key window.
TEST_F(DownloadManagerTest, AnAddedTaskShowsTheToast) {
  // The toast is looked for among the root view's subviews, so the window must be key and visible
  // before the task is added.
  auto window = std::make_shared<kes::Window>(kes::Screen::mainScreen().bounds());
  auto root = std::make_shared<kes::ViewController>();
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  manager().loadAllTasks();
  ASSERT_TRUE(manager().addATask(episode("toast")));
  std::shared_ptr<KesNotifier> toast;
  for (const auto& view : root->view()->subviews())
    if (auto found = std::dynamic_pointer_cast<KesNotifier>(view)) toast = found;
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->title(), "已成功添加 样片toast");
  EXPECT_EQ(toast->frame().y(), 211) << "risen from 251";
  EXPECT_FALSE(manager().addATask(episode("toast")));
}

// Refused tasks leave no row, no reservation and no folder.
TEST_F(DownloadManagerTest, RefusesTasksItCannotKeep) {
  EXPECT_FALSE(manager().addATask(episode("early"))) << "before the list is loaded";
  manager().loadAllTasks();
  // Taken after loading and before the refusals, so a reservation left behind by any refused task
  // would show as a difference.
  const uint64_t reserved = DiskCapacity::sharedInstance().kesLogicalCapacity();
  auto noQuery = episode("q");
  noQuery.downloadURL += "?token=1";
  auto notPlaylist = episode("p");
  notPlaylist.downloadURL = service().baseUrl() + "/hls/ep1/seg0.ts";
  // 200 * 1024 MB is 200 GiB, twice the 100 GiB that the fake disk reports as free.
  auto tooLarge = episode("big", 200.0 * 1024);
  // A row already stored under the hash id makes the insert fail.
  auto stored = std::make_shared<MediaDownloadTaskInfo>();
  stored->hashID = stored->localDirName = "taken";
  stored->downloadState = 2;
  // The row goes straight into the database after the list was loaded, so the list does not know
  // "taken". The clash appears only at the insert, and the manager then has to undo what it had
  // already prepared.
  ASSERT_TRUE(DBServiceMediaDownload::sharedInstance().addDownloadTask(*stored->baseInfoEntity()));
  for (const auto& info : {episode(""), episode(".."), episode("a/b"), noQuery, notPlaylist, tooLarge, episode("taken")})
    EXPECT_FALSE(manager().addATask(info)) << info.hashId << " " << info.downloadURL;
  EXPECT_TRUE(manager().mediaDownloadUnitsList.empty());
  EXPECT_EQ(DiskCapacity::sharedInstance().kesLogicalCapacity(), reserved);
  EXPECT_FALSE(std::filesystem::exists(folder("taken")));

  // Comparisons with NaN are false and sums with it stay NaN, so an unclamped size would upset the
  // capacity figures. The task is accepted with size 0 instead of being refused.
  ASSERT_TRUE(manager().addATask(episode("ok", std::nan(""))));
  EXPECT_FALSE(manager().addATask(episode("ok"))) << "a listed hash id";
  EXPECT_EQ(manager().getAUnitFromDownloadList("ok")->mediaTaskInfo->mediaSize, 0.0) << "NaN is clamped";
}

// Tasks download one at a time in list order; pausing the downloading one
// starts the next, deleting one removes its folder and row and starts the next.
TEST_F(DownloadManagerTest, OneTaskAtATimeInListOrder) {
  // The delay keeps A and B unfinished long enough to be paused and deleted part way.
  service().fault("*", "delay", 0.2);
  manager().loadAllTasks();
  int deletedPosts = 0;
  auto owner = std::make_shared<int>(0);
  // The callback captures the counter by reference, so the observer is removed at the end of the
  // test while the counter still exists.
  auto observer = kes::NotificationCenter::defaultCenter().addObserver(
      owner, DownloadManager::kTaskDeletedNotification, [&](const kes::Notification&) { ++deletedPosts; });
  for (const char* hash : {"A", "B", "C"}) ASSERT_TRUE(manager().addATask(episode(hash)));
  // The loop has not run since the tasks were added, so these states are set inside addATask
  // itself: A finds nothing downloading and starts, the others queue behind it.
  EXPECT_EQ(state("A"), 1);
  EXPECT_EQ(state("B"), 3);
  EXPECT_EQ(state("C"), 3);
  EXPECT_EQ(row("B")->downloadState.value_or(0), 3);
  EXPECT_EQ(manager().getAUnitFromDownloadList("A")->mediaTaskInfo->downloadTsURL, service().baseUrl() + "/hls/ep1/");

  manager().pauseTask("A");
  EXPECT_EQ(state("A"), 2);
  EXPECT_EQ(state("B"), 1);
  EXPECT_EQ(state("C"), 3);
  // Waiting for the playlist makes sure that B has a folder with content. Without it, the check
  // that the folder is gone could pass without anything having been removed.
  ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(folder("B") / "index.m3u8"); }));

  manager().deleteTask("B");
  EXPECT_EQ(manager().getAUnitFromDownloadList("B"), nullptr);
  EXPECT_EQ(row("B"), nullptr);
  EXPECT_FALSE(std::filesystem::exists(folder("B")));
  EXPECT_EQ(deletedPosts, 1);
  // A stands earlier in the list but is paused, so the turn passes to C, the first waiting task.
  EXPECT_EQ(state("C"), 1);

  service().fault("*", "clear");
  ASSERT_TRUE(waitFor([&] { return state("C") == 4; }));
  EXPECT_TRUE(folderComplete("C"));
  EXPECT_EQ(state("A"), 2) << "a paused task stays paused";
  // C is complete by now, so nothing else is downloading when A is started again.
  manager().startTask("A");
  ASSERT_TRUE(waitFor([&] { return state("A") == 4; }));
  EXPECT_TRUE(folderComplete("A"));
  EXPECT_EQ(row("A")->downloadState.value_or(0), 4);
  // Three tasks were added and B was deleted. Completed tasks stay in the list and are counted.
  EXPECT_EQ(manager().currentTaskNumber(), 2);
  kes::NotificationCenter::defaultCenter().removeObserver(observer);
}

// A downloaded task plays through the local server's address with the
// player of downloaded tasks.
TEST_F(DownloadManagerTest, PlaysADownloadedTaskThroughTheLocalServer) {
  manager().loadAllTasks();
  ASSERT_TRUE(manager().addATask(episode("P")));
  ASSERT_TRUE(waitFor([&] { return state("P") == 4; }));
  // The player is installed before playTask and the recorded calls are cleared, so the single call
  // found below comes from this request.
  LocalTitlePlayer::install(manager());
  PlayManagerBase::clearRecordedCalls();
  manager().localPlay().playTask("P");
  const auto& calls = PlayManagerBase::recordedCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].operation, "startPlayMediaData");
  EXPECT_EQ(calls[0].movieSrcType, 1);
  EXPECT_EQ(calls[0].mediaId, "m-P");
  ASSERT_EQ(calls[0].urls.size(), 1u);
  EXPECT_EQ(calls[0].urls[0], DownloadManagerLocalPlay::localHTTPServerAddress() + "/P/index.m3u8");
  EXPECT_TRUE(manager().localPlay().isDownLoadComplate("P"));
}

// At start-up the downloading row resumes, else the first waiting one.
TEST_F(DownloadManagerTest, StartUpResumesTheRightTask) {
  // The expected value is an index into the list, or -1 for none. In {3, 1, 3} the downloading row
  // at index 1 goes before the waiting row at index 0. In {2, 3, 3} the paused row is passed over,
  // and {2, 4, 5} holds nothing to resume.
  struct Case { std::vector<int> states; int resumed; };
  const Case cases[] = {{{2, 3, 3}, 1}, {{3, 1, 3}, 1}, {{2, 4, 5}, -1}};
  int round = 0;
  for (const auto& c : cases) {
    ++round;
    manager().resetForTesting();
    for (const auto& r : DBServiceMediaDownload::sharedInstance().allTaskRecords())
      DBServiceMediaDownload::sharedInstance().deleteTask(*r);
    // The rows bypass addATask, which would choose the states itself, so the file name and both
    // addresses have to be filled in by hand.
    for (size_t i = 0; i < c.states.size(); ++i) {
      auto t = std::make_shared<MediaDownloadTaskInfo>();
      t->hashID = t->localDirName = "r" + std::to_string(round) + "-" + std::to_string(i);
      t->M3U8FileName = "index.m3u8";
      t->downloadM3U8URL = service().baseUrl() + "/hls/ep1/index.m3u8";
      t->downloadTsURL = service().baseUrl() + "/hls/ep1/";
      t->downloadState = c.states[i];
      DBServiceMediaDownload::sharedInstance().addDownloadTask(*t->baseInfoEntity());
    }
    manager().loadAllTasks();
    auto downloading = manager().getDownloadingTask();
    // Units are compared by pointer. If nothing is downloading the pointer is null, no unit
    // matches and the index stays -1.
    int index = -1;
    for (size_t i = 0; i < manager().mediaDownloadUnitsList.size(); ++i)
      if (manager().mediaDownloadUnitsList[i] == downloading) index = static_cast<int>(i);
    EXPECT_EQ(index, c.resumed) << c.states[0] << c.states[1] << c.states[2];
    // Each finished task hands over to the next waiting one, so this lets the whole queue run out
    // before the next round resets the manager.
    ASSERT_TRUE(waitFor([&] { return !manager().isDownloadingNow(); })) << "resumed to the end";
  }
}

// The download-added report goes out through the report manager the launch
// hands the manager: the fixture's statistics log has it.
TEST_F(DownloadManagerTest, AnAddedTaskIsReported) {
  // The report is sent when a task is added, so the report manager has to be set before addATask.
  manager().setReportManager(std::make_shared<DownloadReportManager>());
  manager().loadAllTasks();
  ASSERT_TRUE(manager().addATask(episode("R")));
  // Returns the whole logged request as text, or an empty string until it arrives. It is polled
  // because the request reaches the service some time after addATask returns.
  auto reported = [&] {
    for (const auto& r : service().requests())
      if (r.value("path", "") == "/ecom_mobile/download") return r.dump();
    return std::string();
  };
  ASSERT_TRUE(waitFor([&] { return !reported().empty(); }, 20));
  EXPECT_NE(reported().find("\"m-R\""), std::string::npos) << reported();
  // The quotes are part of the search, so the hash id must appear as a value of its own and "m-R"
  // cannot stand in for it.
  EXPECT_NE(reported().find("\"R\""), std::string::npos) << reported();
}

// Task folders that no row names (a rebuilt database, a lost insert) are
// listed as tasks, so they can be seen, played when whole, and deleted.
TEST_F(DownloadManagerTest, FoldersWithoutARowAreListed) {
  // "whole" gets every segment and the playlist and is listed as complete. "part" gets one segment
  // and no playlist and is listed as failed, so it is not resumed.
  std::filesystem::create_directories(folder("whole"));
  for (const auto& name : sampleSegments())
    std::filesystem::copy_file(sampleEpisode() / name, folder("whole") / name);
  std::filesystem::copy_file(sampleEpisode() / "index.m3u8", folder("whole") / "index.m3u8");
  std::filesystem::create_directories(folder("part"));
  std::filesystem::copy_file(sampleEpisode() / "seg0.ts", folder("part") / "seg0.ts");
  // The capture must exist before loading, because the message is logged during loadAllTasks.
  kes::test::LogCapture log;
  manager().loadAllTasks();
  EXPECT_EQ(state("whole"), 4);
  EXPECT_EQ(state("part"), 5);
  EXPECT_TRUE(log.contains("Download folder without a row listed: whole"));
  ASSERT_NE(row("whole"), nullptr);
  EXPECT_EQ(row("whole")->downloadState.value_or(0), 4);
  EXPECT_TRUE(manager().localPlay().isDownLoadComplate("whole"));
  EXPECT_FALSE(manager().isDownloadingNow()) << "nothing to resume";
  manager().deleteTask("part");
  EXPECT_FALSE(std::filesystem::exists(folder("part")));
  EXPECT_EQ(row("part"), nullptr);
  // Dropping the list and loading again acts as a relaunch. The folder "whole" now has a row, so a
  // second entry for it would raise the count above 1.
  manager().resetForTesting();
  manager().loadAllTasks();
  EXPECT_EQ(manager().mediaDownloadUnitsList.size(), 1u) << "listed once, kept by its row";
}

// A task stopped by a full disk whose paused state could not be stored is
// still "downloading" in its row: at launch, with no room yet, it is paused
// and the space prompt shows instead of failing again.
TEST_F(DownloadManagerTest, AFullDiskAtLaunchHoldsTheTask) {
  auto t = std::make_shared<MediaDownloadTaskInfo>();
  t->hashID = t->localDirName = "F";
  t->M3U8FileName = "index.m3u8";
  t->downloadM3U8URL = service().baseUrl() + "/hls/ep1/index.m3u8";
  t->downloadTsURL = service().baseUrl() + "/hls/ep1/";
  t->mediaSize = 3;
  t->downloadState = 1;
  DBServiceMediaDownload::sharedInstance().addDownloadTask(*t->baseInfoEntity());
  // 1 << 19 bytes is half a MiB of free space, too little for the 3 MB task.
  DiskCapacity::setFileSystemAttributesSource([] {
    return DiskCapacity::FileSystemAttributes{uint64_t(100) << 30, uint64_t(1) << 19};
  });
  // The prompts are shared between tests, so an earlier space prompt is cleared to keep it from
  // satisfying the wait below.
  KesPrompt::sharedInstance().reset();
  manager().loadAllTasks();
  EXPECT_EQ(state("F"), 2);
  EXPECT_EQ(row("F")->downloadState.value_or(0), 2);
  EXPECT_TRUE(waitFor(spacePromptShownOrWaiting, 5));
  // The extra time gives a download started by mistake the chance to reach the service before its
  // requests are checked.
  kes::RunLoop::main().runFor(0.3);
  for (const auto& r : service().requests())
    EXPECT_EQ(r.value("path", "").rfind("/hls/", 0), std::string::npos) << "nothing fetched: " << r.dump();
  KesPrompt::sharedInstance().reset();
}

// With the network gone a lost connection spends no retries: the task waits,
// and Wi-Fi's return continues it at once.
TEST_F(DownloadManagerTest, ALostConnectionWaitsForTheNetworksReturn) {
  manager().loadAllTasks();
  // The loss of the network is made known before the connection breaks, since that is what makes
  // the task wait instead of scheduling a retry.
  manager().onReachabilityStatus(kes::Reachability::NotReachable);
  // The first playlist request is cut off. The fault is not cleared later, so the request made
  // after the network returns has to get through by itself.
  service().fault("/hls/ep1/index.m3u8", "cutoff", 0, 1);
  ASSERT_TRUE(manager().addATask(episode("N")));
  auto unit = manager().getAUnitFromDownloadList("N");
  ASSERT_TRUE(waitFor([&] { return unit->currentDownloader->connectionFailed; }));
  // A retry would be scheduled on the loop, so it gets time to appear before its absence is
  // checked. The task stays in state 1, neither paused nor failed.
  kes::RunLoop::main().runFor(0.3);
  EXPECT_FALSE(unit->isWaitingToRetry());
  EXPECT_EQ(state("N"), 1);
  manager().onReachabilityStatus(kes::Reachability::ReachableViaOther);
  ASSERT_TRUE(waitFor([&] { return state("N") == 4; }));
  EXPECT_TRUE(folderComplete("N"));
}

// A disk that refuses a segment's write mid-download: the task pauses, the
// space prompt shows, and the next waiting task is not started onto it.
TEST_F(DownloadManagerTest, AFullDiskMidDownloadPausesWithTheSpacePrompt) {
  manager().loadAllTasks();
  KesPrompt::sharedInstance().reset();
  std::filesystem::create_directories(folder("D"));
  // Writes to /dev/full fail with "no space left" on Linux. Only this segment meets the error
  // while the reported free space stays at 100 GiB, so the failure comes from the write and not
  // from the capacity check.
  std::filesystem::create_symlink("/dev/full", folder("D") / "seg4.ts.temp");
  ASSERT_TRUE(manager().addATask(episode("D")));
  ASSERT_TRUE(manager().addATask(episode("E")));
  ASSERT_TRUE(waitFor([&] { return state("D") == 2; }));
  // After an ordinary pause the next waiting task starts, but here it would run into the same full
  // disk.
  EXPECT_EQ(state("E"), 3) << "still waiting";
  EXPECT_EQ(row("D")->downloadState.value_or(0), 2);
  // symlink_status looks at the link itself and not at the device behind it, so this proves that
  // the temporary file was removed.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder("D") / "seg4.ts.temp")));
  EXPECT_TRUE(waitFor(spacePromptShownOrWaiting, 5));
  KesPrompt::sharedInstance().reset();
}

// The monitor's thread only posts; the list is touched on the main loop.
TEST_F(DownloadManagerTest, NetworkChangesAreHandledOnTheMainLoop) {
  manager().loadAllTasks();
  kes::Reachability::setForcedStatus(kes::Reachability::NotReachable);
  std::thread monitor([] {
    DownloadManager::sharedInstance().onReachabilityChanged(kes::Reachability::reachabilityForInternetConnection());
  });
  // Joining first means the change has surely been posted, so the unchanged flag below shows that
  // the handler did not touch it from the other thread.
  monitor.join();
  EXPECT_TRUE(manager().isNetWorkAccessable) << "not yet: posted";
  kes::RunLoop::main().runFor(0.05);
  EXPECT_FALSE(manager().isNetWorkAccessable);
  // Cellular arrives while the flag is false and leaves it so; the change to ReachableViaOther is
  // what sets it again.
  manager().onReachabilityStatus(kes::Reachability::ReachableViaCellular);
  EXPECT_FALSE(manager().isNetWorkAccessable) << "cellular changes nothing";
  manager().onReachabilityStatus(kes::Reachability::ReachableViaOther);
  EXPECT_TRUE(manager().isNetWorkAccessable);
  // The forced status is global, so it is lifted for the tests that follow.
  kes::Reachability::setForcedStatus(std::nullopt);
}

}  // namespace
