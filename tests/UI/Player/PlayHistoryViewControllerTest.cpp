// The play-history page: its texts, its pages of 12, continuing a play with
// and without network, and clearing.
#include "tests/support/MediaPageTestSupport.h"

#include "Classes/Download/MediaDownloadTaskInfo.h"
#include "Classes/UI/Player/PlayManagerBase.h"
#include "tests/support/ChannelTestSupport.h"
#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/Player/DBServicePlayHistory.h"
#include "Classes/UI/Player/PlayHistoryTableCellView.h"
#include "Classes/UI/Player/PlayHistoryViewController.h"
#include "Platform/UIKit/AlertView.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/UIKit/ScrollView.h"

namespace {

using namespace mediapagetest;

// 3725 is 1 hour, 2 minutes and 5 seconds, and a negative position shows as zero. Ages change unit
// at exactly 60 seconds and 60 minutes; a play two days old shows its date, with a trailing space.
// An age of 0 reads as one second, and a time that cannot be parsed gives an empty text.
TEST(PlayHistoryTableCellView, PositionAndAgeTexts) {
  const std::pair<int, const char*> positions[] = {{3725, "01:02:05"}, {36000, "10:00:00"}, {-5, "00:00:00"}, {59, "00:00:59"}};
  for (const auto& [seconds, want] : positions) EXPECT_EQ(PlayHistoryTableCellView::positionText(seconds), want);
  const std::string now = "2012-06-10 12:00:00";
  const std::pair<const char*, const char*> ages[] = {
      {"2012-06-10 11:59:01", "59秒钟前"}, {"2012-06-10 11:59:00", "1分钟前"}, {"2012-06-10 11:00:00", "1小时前"},
      {"2012-06-08 12:00:00", "06-08 "},   {"2012-06-10 12:00:00", "1秒钟前"}, {"yesterday", ""},
      {"", ""},
  };
  for (const auto& [start, want] : ages) EXPECT_EQ(PlayHistoryTableCellView::ageText(now, start), want) << start;
}

// Builds the page over a store that PageTest's setup and reinitialize have prepared. recordPlay
// and storeCompletedTask write what the page will show, so they come before the step that reads
// it: openHistory for plays, onContinuePlayButtonPressed for downloads.
class PlayHistoryPageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    store().reinitialize();
  }
  static DBServicePlayHistory& store() { return DBServicePlayHistory::sharedInstance(); }
  // A stored play of a sample title's first task, minute m of a day.
  static void recordPlay(const std::string& mediaid, const std::string& mtype, int minute, double seconds) {
    auto media = std::make_shared<MediaPageEntity>();
    media->mid = media->mediaid = mediaid;
    media->mtype = mtype;
    media->name = "标题" + mediaid;
    media->tasksInfo = std::make_shared<MediaPageMultiTasksEntity>();
    auto task = std::make_shared<MediaPageTaskBaseInfoEntity>();
    task->mid = mediaid;
    task->hashid = mediaid + "-1";
    task->taskname = "1";
    task->medianame = media->name;
    task->purl = "http://h/" + task->hashid + ".m3u8";
    media->tasksInfo->ksps.push_back(task);
    auto& s = store();
    // Clears an earlier record of the same title, so that repeating a mediaid replaces its task
    // and does not meet the old rows.
    s.deleteOneMediaEntityByMediaId(mediaid);
    s.insertOneMediaEntity(*media);
    s.insertPlayedPosition(task->hashid, seconds);
    char time[32];
    // Minute 600 is 10:00 and 612 is 10:12, so a larger minute is a newer play and stands nearer
    // the front of the list.
    std::snprintf(time, sizeof time, "2012-06-10 %02d:%02d:00", minute / 60, minute % 60);
    s.insertPlayHistroy(task->hashid, std::string(time));
  }
  // A task the download manager knows as complete, its folder on disk.
  static void storeCompletedTask(const std::string& hash) {
    // The hash doubles as the folder name, so the path created below is the one the task points
    // to.
    auto task = std::make_shared<MediaDownloadTaskInfo>();
    task->hashID = task->localDirName = hash;
    task->M3U8FileName = "index.m3u8";
    task->downloadState = 4;
    DBServiceMediaDownload::sharedInstance().addDownloadTask(*task->baseInfoEntity());
    std::filesystem::create_directories(*KesFilePathManager::sharedInstance().mediaSubDirectoryPath(hash));
    // The manager is emptied and loaded again so that it takes the task from the database; the row
    // and the folder must exist by then.
    DownloadManager::sharedInstance().resetForTesting();
    DownloadManager::sharedInstance().loadAllTasks();
  }
  std::shared_ptr<PlayHistoryViewController> openHistory() {
    auto page = std::make_shared<PlayHistoryViewController>();
    page->init();
    navigation->pushViewController(page, false);
    // The pages are not there as soon as the controller is pushed, so their arrival is awaited.
    EXPECT_TRUE(waitFor([&] { return !page->pageViews.empty(); }, 2));
    return page;
  }
};

TEST_F(PlayHistoryPageTest, ThirteenEntriesMakeTwoPages) {
  // Ids 10001 to 10013 at minutes 600 to 612: the last one written is the newest.
  for (int i = 0; i < 13; ++i) recordPlay(std::to_string(10001 + i), "movie", 600 + i, 60.0 * i);
  auto page = openHistory();
  ASSERT_EQ(page->pageViews.size(), 2u);
  EXPECT_EQ(page->pageViews[0]->subviews().size(), 12u);
  EXPECT_EQ(page->pageViews[1]->subviews().size(), 1u);
  // Two pages of 1024 points each.
  EXPECT_EQ(page->scrollView->contentSize().width, 2048);
  EXPECT_TRUE(page->cleanButton->isEnabled());
  EXPECT_EQ(page->playHistoryDispInfoArray.front().imageName, std::optional<std::string>("10013.png")) << "newest first";
  shoot("play-history");
}

TEST_F(PlayHistoryPageTest, NoEntriesShowTheEmptyViewAndNoClear) {
  auto page = openHistory();
  // The empty view takes up a page of its own, which is also why openHistory's wait ends without
  // entries.
  EXPECT_EQ(page->pageViews.size(), 1u);
  EXPECT_FALSE(page->cleanButton->isEnabled());
}

TEST_F(PlayHistoryPageTest, OfflineContinuePlaysOnlyADownloadedEpisode) {
  // 10002 is a minute newer, so it becomes row 0 and 10001 row 1.
  recordPlay("10001", "movie", 600, 30);
  recordPlay("10002", "movie", 601, 40);
  auto page = openHistory();
  kes::test::setNetworkReachable(false);
  storeCompletedTask("10001-1");
  page->onContinuePlayButtonPressed(0);   // 10002, not downloaded
  // Without network and without a download nothing may reach a play manager; the user gets a
  // prompt instead.
  EXPECT_TRUE(PlayManagerBase::recordedCalls().empty());
  ASSERT_TRUE(waitFor([] { return KesPrompt::sharedInstance().currentPromptInfo().has_value(); }, 2));
  EXPECT_EQ(KesPrompt::sharedInstance().currentPromptInfo()->type, 2u);
  page->onContinuePlayButtonPressed(1);   // 10001, downloaded
  ASSERT_EQ(PlayManagerBase::recordedCalls().size(), 1u);
  EXPECT_EQ(PlayManagerBase::recordedCalls()[0].mediaId, "10001");
}

// The stored title is only the starting point: the page fetches a fresh record, stores it and then
// plays from it.
TEST_F(PlayHistoryPageTest, OnlineContinueRefreshesTheTitleThenPlays) {
  recordPlay("10028", "movie", 600, 30);
  auto page = openHistory();
  page->onContinuePlayButtonPressed(0);
  // Playing waits for the service's answer, so the call is recorded some time after the press.
  ASSERT_TRUE(waitFor([] { return !PlayManagerBase::recordedCalls().empty(); }));
  auto stored = store().queryMediaEntityByMediaId("10028");
  ASSERT_TRUE(stored);
  // recordPlay had stored the name as "标题10028", so any other name must come from the service.
  EXPECT_EQ(stored->name, "迷雾暗涌") << "the fresh record replaced the stored one";
  // The fresh task carries only its link: the player's road asks it.
  const std::string link = "/ksp/" + stored->tasksInfo->taskAt(0)->hashid;
  EXPECT_TRUE(waitFor([&] { return !channeltest::requestsTo(link).empty(); })) << link;
  ASSERT_TRUE(page->playManager);
  // The page's manager still has a player open; it is closed before the fixture goes away.
  page->playManager->exitPlay();
}

TEST_F(PlayHistoryPageTest, ClearAsksFirstAndKeepsThePositions) {
  recordPlay("10001", "movie", 600, 30);
  auto page = openHistory();
  // Index 0 is the cancel button 取消 and index 1 is 清空; the delegate method is called directly with
  // each, no alert has to be shown.
  kes::AlertView alert(std::nullopt, "", {}, std::string("取消"), {"清空"});
  page->alertViewClickedButtonAtIndex(alert, 0);
  EXPECT_EQ(page->playHistoryInfoArray.size(), 1u) << "取消 keeps the list";
  page->alertViewClickedButtonAtIndex(alert, 1);
  EXPECT_TRUE(page->playHistoryInfoArray.empty());
  // Clearing removes the list entries only. The position belongs to the task, so playing 10001-1
  // again can still continue at 30.
  EXPECT_EQ(store().queryPlayedPosition("10001-1"), 30);
}

}  // namespace
