// The background task of the application-event handler: when it begins, what
// the 570 s limit stops, what returning to the foreground does, and that every
// task begun is ended. On the virtual clock.
#include <filesystem>

#include "Classes/Download/DownloadManager.h"
#include "Classes/UI/Player/AdMaterialManager.h"
#include "Classes/UI/StatManager/DownloadReportManager.h"
#include "Classes/UI/Player/PlayerUtil.h"
#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/Log.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/DownloadTaskStates.h"

namespace {

using apptest::AppTest;

constexpr int kDownloading = 1;
constexpr int kWaiting = 3;

class BackgroundTask : public AppTest {
 protected:
  // The download manager's steps show as its trace lines, which are debug lines.
  void SetUp() override {
    AppTest::SetUp();
    kes::Log::setLevel(kes::Log::Level::Debug);
  }
  void TearDown() override {
    kes::Log::setLevel(kes::Log::Level::Info);
    AppTest::TearDown();
  }
  AppLaunch_BackOrForegroundEvent& handler() { return *delegate->appEventsHandler; }
  void advance(double seconds) { kes::RunLoop::main().advance(seconds); }
  // A material whose file is not cached, so that a fetch list exists.
  static void registerMissingAdMaterial() {
    ADMaterialEntity material;
    material.downloadUrl = kes::test::fixture().baseUrl() + "/ad/a.mp4";
    AdMaterialManager::sharedInstance().downloadAdMaterials({material});
    ASSERT_TRUE(AdMaterialManager::sharedInstance().adDownloadingTaskExists());
  }
};

TEST_F(BackgroundTask, BeginsOnlyWhileMaterialsOrEpisodesAreDownloading) {
  struct Case {
    const char* name;
    bool materialsPending;
    std::vector<int> tasks;
    bool taskBegun;
    bool episodesHeldForMaterials;
  };
  const Case cases[] = {
      {"nothing pending", false, {kWaiting}, false, false},
      {"an episode downloading", false, {kDownloading}, true, false},
      {"ad materials pending", true, {}, true, false},
      {"both", true, {kDownloading, kWaiting}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    launch();
    if (c.materialsPending) registerMissingAdMaterial();
    kes::test::setDownloadTaskStates(c.tasks);
    app->enterBackground();
    EXPECT_EQ(app->backgroundTaskCount(), c.taskBegun ? 1u : 0u);
    EXPECT_EQ(handler().bgTask != kes::BackgroundTaskInvalid, c.taskBegun);
    EXPECT_EQ(!handler().bgTaskExpirationTimer.expired(), c.taskBegun);
    EXPECT_EQ(AdMaterialManager::sharedInstance().isDownloading(), c.materialsPending);
    EXPECT_EQ(DownloadManager::sharedInstance().isBlocked(), c.episodesHeldForMaterials);
    EXPECT_EQ(BaseInfoReportManager::sharedInstance().exitReportCount(), 1) << "the exit report in every case";
    TearDown();
    SetUp();
  }
}

TEST_F(BackgroundTask, TheTimeLimitStopsAdFetchingAndBlocksTheDownload) {
  apptest::LogCapture log;
  launch();
  registerMissingAdMaterial();
  kes::test::setDownloadTaskStates({kDownloading});
  app->enterBackground();
  ASSERT_TRUE(AdMaterialManager::sharedInstance().isDownloading());

  advance(569.9);
  EXPECT_EQ(app->backgroundTaskCount(), 1u);
  EXPECT_EQ(log.count("applicationDidEndBgTaskBlockDownload"), 0);

  advance(0.2);
  EXPECT_FALSE(AdMaterialManager::sharedInstance().isDownloading());
  EXPECT_EQ(log.count("applicationDidEndBgTaskBlockDownload"), 1);
  EXPECT_TRUE(DownloadManager::sharedInstance().isBlocked());
  EXPECT_EQ(app->backgroundTaskCount(), 0u);
  EXPECT_EQ(handler().bgTask, kes::BackgroundTaskInvalid);
  EXPECT_TRUE(handler().bgTaskExpirationTimer.expired());

  advance(600);
  EXPECT_EQ(log.count("applicationDidEndBgTaskBlockDownload"), 1) << "the repeating timer was killed";
}

TEST_F(BackgroundTask, TheSystemsExpirationOnlyEndsTheTask) {
  apptest::LogCapture log;
  launch();
  kes::test::setDownloadTaskStates({kDownloading});
  app->enterBackground();
  handler().killEndBgTaskTimer();   // as if the system's limit came first
  advance(kes::Application::kBackgroundTimeAllowed + 1);
  EXPECT_EQ(app->backgroundTaskCount(), 0u);
  EXPECT_EQ(handler().bgTask, kes::BackgroundTaskInvalid);
  EXPECT_EQ(log.count("applicationDidEndBgTaskBlockDownload"), 0);
}

TEST_F(BackgroundTask, ReturningKillsTheTimerAndResumesDownloads) {
  apptest::LogCapture log;
  launch();
  registerMissingAdMaterial();
  kes::test::setDownloadTaskStates({kDownloading});
  app->enterBackground();
  advance(100);
  app->enterForeground();
  EXPECT_TRUE(handler().bgTaskExpirationTimer.expired());
  EXPECT_FALSE(AdMaterialManager::sharedInstance().isDownloading());
  EXPECT_FALSE(DownloadManager::sharedInstance().isBlocked());
  EXPECT_EQ(log.count("applicationWillEnterForegroundcontinueDownload"), 1);
  advance(1000);
  EXPECT_EQ(log.count("applicationDidEndBgTaskBlockDownload"), 0);
}

// Returning to the foreground leaves the task open; the next background
// entry ends it before it begins another, so no task is left behind.
TEST_F(BackgroundTask, EveryTaskBegunIsEnded) {
  apptest::LogCapture log;
  launch();
  kes::test::setDownloadTaskStates({kDownloading});
  app->enterBackground();
  const auto first = handler().bgTask;
  app->enterForeground();
  EXPECT_EQ(app->backgroundTaskCount(), 1u) << "returning kills the timer only";
  app->enterBackground();
  EXPECT_NE(handler().bgTask, first);
  EXPECT_EQ(app->backgroundTaskCount(), 1u);
  advance(570.1);
  EXPECT_EQ(app->backgroundTaskCount(), 0u);
  EXPECT_EQ(log.count("was not ended when its time ran out"), 0);
}

// Without this the players could neither find nor serve a finished download.
TEST_F(BackgroundTask, LaunchGivesThePlayersTheDownloadManagersLocalPlay) {
  launch();
  kes::test::setDownloadTaskStates({4});   // complete
  std::filesystem::create_directories(kes::AppFolders::documents() + "/kestrovaVideo/task0");
  EXPECT_TRUE(PlayerUtil::isMediaDownLoadCompleted("task0"));
  EXPECT_TRUE(PlayerUtil::getLoacalMediaAddr("task0"));
}

// The download engine knows neither the player nor the ad cache: the launch
// hands it the hook that starts a downloaded task's player, and hands the ad
// cache the download manager as the delegate that resumes held episodes.
TEST_F(BackgroundTask, LaunchWiresThePlayerHookAndTheAdCachesDelegate) {
  launch();
  DownloadManager& downloads = DownloadManager::sharedInstance();
  EXPECT_TRUE(downloads.onPlayLocalTitle);
  auto delegate = AdMaterialManager::sharedInstance().downCompletedDelegate.lock();
  EXPECT_EQ(delegate.get(), static_cast<AdDownCompletedDelegate*>(&downloads));
  EXPECT_NE(std::dynamic_pointer_cast<DownloadReportManager>(downloads.reportDelegate()), nullptr)
      << "the download-added reports have their reporter";
}

TEST_F(BackgroundTask, LaunchLoadsTheAdStrategyFromTheNetworkAndReturningFromTheCacheFirst) {
  launch();
  auto& ads = AdDataDistribute::sharedInstance();
  EXPECT_FALSE(ads.lastLoadUsedCache());
  const int loads = ads.loadCount();
  backgroundAndReturn();
  EXPECT_EQ(ads.loadCount(), loads + 1);
  EXPECT_TRUE(ads.lastLoadUsedCache());
}

}  // namespace

namespace {

class NetworkChanges : public apptest::AppTest {
 protected:
  static void monitorSees(int status) {
    kes::Reachability::setForcedStatus(status);
    CurrentNetType::sharedInstance().reachabilityChanged(kes::Reachability::reachabilityForInternetConnection());
    kes::RunLoop::main().advance(0);   // the manager hears it on the main loop
  }
  void TearDown() override {
    kes::Reachability::setForcedStatus(kes::Reachability::ReachableViaOther);
    CurrentNetType::setDownloadDelegate({});
    apptest::AppTest::TearDown();
  }
};

// Launch has the network monitor tell the download manager of each change:
// a lost network zeroes every task's speed, Wi-Fi back goes on downloading.
TEST_F(NetworkChanges, TheDownloadManagerHearsThem) {
  launch();
  auto& manager = DownloadManager::sharedInstance();
  ASSERT_EQ(CurrentNetType::sharedInstance().delegateDown().lock().get(),
            static_cast<DownloadNetTypeDelegate*>(&manager));
  kes::test::setDownloadTaskStates({kDownloading, kWaiting});
  for (const auto& unit : manager.mediaDownloadUnitsList) unit->mediaTaskInfo->setSpeedDiscription("5KB/S");

  monitorSees(kes::Reachability::NotReachable);
  EXPECT_FALSE(manager.isNetWorkAccessable);
  for (const auto& unit : manager.mediaDownloadUnitsList) EXPECT_EQ(unit->mediaTaskInfo->speedDiscription(), "0B/S");

  monitorSees(kes::Reachability::ReachableViaCellular);
  EXPECT_FALSE(manager.isNetWorkAccessable) << "cellular does not resume";
  monitorSees(kes::Reachability::ReachableViaOther);
  EXPECT_TRUE(manager.isNetWorkAccessable);
}

}  // namespace
