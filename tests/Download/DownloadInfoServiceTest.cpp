// The download information of a sample episode, read from the fixture
// service's durl answer: its payload sits beside "return", not under "data".
#include <gtest/gtest.h>

#include "Classes/Download/DownloadInfoAttrEntity.h"
#include "Classes/Download/DownloadInfoEntity.h"
#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/MediaPage/MeidaPageDistribute.h"
#include "tests/support/ChannelTestSupport.h"

namespace {

struct DownloadInfoServiceTest : channeltest::NetworkTest {
  // The durl of a sample title's first episode, as its detail reply gives it.
  std::shared_ptr<MediaPageTaskBaseInfoEntity> firstTaskOf(const std::string& mid) {
    auto distribute = make<MeidaPageDistribute>();
    EXPECT_TRUE(distribute->loadMediaInfoByMediaId(mid, false));
    EXPECT_TRUE(waitForAnswers(screen->received.size() + 1));
    // Returns null when the detail reply gave no media information, so callers check the task
    // before using it.
    return distribute->mediaInfo ? distribute->mediaInfo->tasksInfo->taskAt(0) : nullptr;
  }
};

TEST_F(DownloadInfoServiceTest, TheDurlOfASampleTaskGivesItsPlaylistAndSize) {
  auto task = firstTaskOf("20001");
  ASSERT_TRUE(task);
  ASSERT_FALSE(task->durl.empty());
  auto distribute = make<MeidaPageDistribute>();
  // firstTaskOf has already left an answer in `received`, so the wait counts from the present size
  // and not from zero.
  const size_t before = screen->received.size();
  ASSERT_TRUE(distribute->requestDownloadInfo(task));
  ASSERT_TRUE(waitForAnswers(before + 1));
  EXPECT_EQ(screen->received.back()->returnType, 0);
  // The cast gives null if the answer was read into another type, which the next line turns into a
  // failure.
  auto info = std::dynamic_pointer_cast<DownloadInfoEntity>(distribute->downloadInfo);
  ASSERT_TRUE(info);
  // The same object is kept, not an equal copy, so the answer can be matched to the task that was
  // asked for.
  EXPECT_EQ(distribute->taskInfo, task);
  EXPECT_EQ(info->urlList(), std::vector<std::string>{channeltest::fixture().baseUrl() + "/hls/ep1/index.m3u8"});
  ASSERT_TRUE(info->attrEntity());
  EXPECT_GT(info->sizeInBytes(), 0);
  EXPECT_NE(info->description().find("DownloadInfoEntity:"), std::string::npos);
}

TEST_F(DownloadInfoServiceTest, ARejectedEnvelopeFailsWithItsText) {
  auto task = std::make_shared<MediaPageTaskBaseInfoEntity>();
  task->durl = channeltest::fixture().baseUrl() + "/download/unknown";
  auto distribute = make<MeidaPageDistribute>();
  ASSERT_TRUE(distribute->requestDownloadInfo(task));
  ASSERT_TRUE(waitForAnswers(1));
  // A rejected request still delivers an answer to the screen, marked 1 where a success has 0, and
  // it carries the service's text. No download information is left behind that could be taken for
  // a valid one.
  EXPECT_EQ(screen->received[0]->returnType, 1);
  EXPECT_NE(screen->received[0]->returnErrorStr.value_or("").find("no such task"), std::string::npos);
  EXPECT_FALSE(distribute->downloadInfo);
}

TEST(DownloadInfoEntity, UrlsKeepOnlyTexts) {
  DownloadInfoEntity info;
  // Entries that are not texts are skipped and not converted, and the rest keep their order, so 3
  // and null vanish between the two names. The size is given as text and still read as a number.
  info.loadFromDic({{"attr", {{"name", "x"}, {"size", "1048576"}}}, {"urls", {"a.m3u8", 3, nullptr, "b.m3u8"}}});
  EXPECT_EQ(info.urlList(), (std::vector<std::string>{"a.m3u8", "b.m3u8"}));
  EXPECT_EQ(info.sizeInBytes(), 1048576.0);
  DownloadInfoEntity empty;
  // A bare text in place of the list gives no addresses at all, not a list of one. The absent
  // "attr" makes the size 0.
  empty.loadFromDic({{"urls", "a.m3u8"}});
  EXPECT_TRUE(empty.urlList().empty());
  EXPECT_EQ(empty.sizeInBytes(), 0.0);
}

}  // namespace
