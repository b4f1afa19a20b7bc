// The detail page's and the comment screen's distributors against the
// fixture service: where each request goes, what it carries, what is kept
// and what a failure leaves behind.
#include <gtest/gtest.h>

#include "Classes/DataCenter/NetWorkServiceBase.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/UI/MediaPage/CommentDistribute.h"
#include "Classes/UI/MediaPage/CommentEntity.h"
#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/MediaPage/MeidaPageDistribute.h"
#include "Classes/UI/MediaPage/StagePhotoEntity.h"
#include "tests/support/ChannelTestSupport.h"

namespace {

using channeltest::queryValue;
using channeltest::requestsTo;

// The download-information record belongs to the download manager; a
// stand-in under its name when the program has none.
struct StandInDownloadInfo : EntityBase {
  std::string m3u8;
  void describe(PropertyVisitor& v) override { v.text("m3u8", m3u8); }
};
const bool kDownloadInfoKnown = EntityBase::isRegisteredClass("DownloadInfoEntity") ||
                                (EntityBase::registerClass<StandInDownloadInfo>("DownloadInfoEntity"), true);
// Its service likewise: the plain base service under that name.
const bool kDownloadServiceKnown =
    NetWorkServiceBase::serviceWithClassName("DownloadInfoService") ||
    (NetWorkServiceBase::registerServiceClass("DownloadInfoService",
                                              [] { return std::make_shared<NetWorkServiceBase>(); }),
     true);

// Each test makes a distributor that reports to the recording screen. An answer lands in
// screen->received in order of arrival, while the record itself stays in a field of the
// distributor, so the tests check both sides. Request types run from 5 to 8: detail, comments,
// stills and download information.
class MeidaPageDistributeTest : public channeltest::NetworkTest {
 protected:
  // Throws when the answer has not arrived, so wait for the count first.
  const DisToUIDelegateEntity& answer(size_t index) const { return *screen->received.at(index); }

  // A reply as the request framework hands it back.
  static void deliver(DistributeBase& distribute, int type, std::shared_ptr<EntityBase> model, std::any assistant = {}) {
    ResponseEntity response;
    response.requestType = type;
    response.requestDesc = ResponseEntity::kFromNet;
    response.returnObj = std::move(model);
    // Carries what the request knew and the reply does not: the asked page for comments, the task
    // for download information.
    response.assistantObj = std::move(assistant);
    distribute.RequestFinish(response);
  }
};

TEST_F(MeidaPageDistributeTest, DetailOfEachKindOfTitleComesFromTheFrontEnd) {
  struct Case {
    const char* mid;
    const char* name;
    size_t tasks;
    const char* uinfo;
    // Says whether the first task has a durl; the variety show has none.
    bool downloadable;
  };
  const Case cases[] = {
      {"10001", "赤焰行动", 1, "", true},
      {"20001", "月下奇缘传", 24, "全24集", true},
      {"30001", "厨房好声音", 24, "2011-05-21期", false},
  };
  auto distribute = make<MeidaPageDistribute>();
  // Answers pile up over the loop, so the one just received is always at the count minus one.
  size_t answers = 0;
  for (const auto& c : cases) {
    EXPECT_TRUE(distribute->loadMediaInfoByMediaId(c.mid, false));
    ASSERT_TRUE(waitForAnswers(++answers)) << c.mid;
    EXPECT_EQ(answer(answers - 1).returnType, 0) << c.mid;
    // Source 2 is the network; the cache test below expects 1.
    EXPECT_EQ(answer(answers - 1).dataSourceType, 2) << c.mid;
    EXPECT_EQ(answer(answers - 1).dataType, 5) << c.mid;
    auto media = distribute->mediaInfo;
    ASSERT_TRUE(media && media->tasksInfo) << c.mid;
    EXPECT_EQ(media->name, c.name);
    EXPECT_EQ(media->mediaid, c.mid);
    EXPECT_EQ(media->tasksInfo->ksps.size(), c.tasks) << c.mid;
    EXPECT_EQ(media->tasksInfo->uinfo, c.uinfo) << c.mid;
    auto first = media->tasksInfo->taskAt(0);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->hashid.empty());
    // Empty exactly when the title cannot be downloaded: for 30001 the flag is false, so durl must
    // be empty.
    EXPECT_EQ(first->durl.empty(), !c.downloadable) << c.mid;
    EXPECT_FALSE(media->relate_media.empty());
  }
  auto sent = requestsTo("/media/");
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(queryValue(sent[1], "mid"), "20001");
  EXPECT_EQ(queryValue(sent[1], "cli"), "ipad");
  EXPECT_EQ(queryValue(sent[1], "ver"), "1.2.2.2");
  EXPECT_EQ(queryValue(sent[1], "jk"), "0573");
}

TEST_F(MeidaPageDistributeTest, StillsAndCommentPagesCarryTheirPageAndKeepTheAskedPage) {
  auto distribute = make<MeidaPageDistribute>();
  EXPECT_TRUE(distribute->loadStagePhotosMeida("20001", 0, 12, false));
  // A different type from the stills request, so the two run side by side and neither cancels the
  // other.
  EXPECT_TRUE(distribute->loadCommentsMeida("20001", 3, 28, false));
  ASSERT_TRUE(waitForAnswers(2));
  // The two answers may come in either order, so they are checked without relying on the index.
  for (const auto& received : screen->received) EXPECT_EQ(received->returnType, 0) << received->dataType;

  auto stills = requestsTo("/picture/");
  ASSERT_EQ(stills.size(), 1u);
  EXPECT_EQ(queryValue(stills[0], "pictype"), "still");
  EXPECT_EQ(queryValue(stills[0], "id"), "20001");
  EXPECT_EQ(queryValue(stills[0], "page"), "0");
  EXPECT_EQ(queryValue(stills[0], "pagesize"), "12");
  ASSERT_TRUE(distribute->statgePhotoEntity);
  EXPECT_EQ(distribute->statgePhotoEntity->contentArray.size(), 12u);

  auto comments = requestsTo("/vote/");
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(queryValue(comments[0], "votetype"), "mediawonder");
  EXPECT_EQ(queryValue(comments[0], "page"), "3");
  ASSERT_TRUE(distribute->commentEntity);
  // The page comes from the request, since the reply's own currentPage key is ignored.
  EXPECT_EQ(distribute->commentEntity->currentPage, 3);
  // Two full pages of 28 make 56, so a third page with content needs a total above that.
  EXPECT_GT(distribute->commentEntity->num.value_or(0), 56.0);
  EXPECT_FALSE(distribute->commentEntity->contentArray.empty());
}

TEST_F(MeidaPageDistributeTest, CommentScreenAsksForFreshPagesOfItsOwn) {
  // This distributor takes no cache flag; it is a separate object with its own kept comments.
  auto distribute = make<CommentDistribute>();
  EXPECT_TRUE(distribute->loadCommentsMeida("10001", 2, 28));
  ASSERT_TRUE(waitForAnswers(1));
  EXPECT_EQ(answer(0).returnType, 0);
  ASSERT_TRUE(distribute->commentEntity);
  EXPECT_EQ(distribute->commentEntity->currentPage, 2);
  auto sent = requestsTo("/vote/");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(queryValue(sent[0], "id"), "10001");
  EXPECT_EQ(queryValue(sent[0], "pagesize"), "28");
}

TEST_F(MeidaPageDistributeTest, MissingIdsAndPagesOutOfRangeSendNothing) {
  struct Case {
    const char* id;
    int page;
    int pageSize;
  };
  // Each row breaks one rule: no id, a negative page, a page size of zero, a negative size. Page 0
  // is allowed, as the stills request above shows.
  const Case cases[] = {{"", 1, 12}, {"20001", -1, 12}, {"20001", 1, 0}, {"20001", 1, -5}};
  auto distribute = make<MeidaPageDistribute>();
  auto comments = make<CommentDistribute>();
  for (const auto& c : cases) {
    EXPECT_FALSE(distribute->loadStagePhotosMeida(c.id, c.page, c.pageSize, false)) << c.page << "/" << c.pageSize;
    EXPECT_FALSE(distribute->loadCommentsMeida(c.id, c.page, c.pageSize, false)) << c.page << "/" << c.pageSize;
    EXPECT_FALSE(comments->loadCommentsMeida(c.id, c.page, c.pageSize)) << c.page << "/" << c.pageSize;
  }
  EXPECT_FALSE(distribute->loadMediaInfoByMediaId("", false));
  // Gives a queued request or answer time to surface before both lists are checked for being
  // empty.
  kes::RunLoop::main().runFor(0.05);
  EXPECT_TRUE(channeltest::fixture().requests().empty());
  EXPECT_TRUE(screen->received.empty());
}

TEST_F(MeidaPageDistributeTest, AFailedRequestKeepsTheEarlierResult) {
  auto distribute = make<MeidaPageDistribute>();
  distribute->loadMediaInfoByMediaId("10001", false);
  ASSERT_TRUE(waitForAnswers(1));
  auto kept = distribute->mediaInfo;
  ASSERT_TRUE(kept);

  // Set only after the first load succeeded, so there is an earlier record to keep.
  channeltest::fixture().fault("/media/", "status500");
  distribute->loadMediaInfoByMediaId("20001", false);
  ASSERT_TRUE(waitForAnswers(2));
  EXPECT_EQ(answer(1).returnType, 1);
  EXPECT_FALSE(answer(1).returnErrorStr.value_or("").empty());
  // Compares the pointer, so the record must be the very same object and not a reload.
  EXPECT_EQ(distribute->mediaInfo, kept);
}

TEST_F(MeidaPageDistributeTest, ANewerRequestOfATypeCancelsTheOneInFlight) {
  auto distribute = make<MeidaPageDistribute>();
  // Holds the first reply back, so that its request is still open when the second one is made.
  channeltest::fixture().fault("/media/", "delay", 0.5, 1);
  distribute->loadMediaInfoByMediaId("10001", false);
  distribute->loadMediaInfoByMediaId("20001", false);
  ASSERT_TRUE(waitForAnswers(2));
  // A cancelled request still answers, with type 2 and the fixed text, so two answers arrive for
  // two calls.
  EXPECT_EQ(answer(0).returnType, 2);
  EXPECT_EQ(answer(0).returnErrorStr, std::string(DistributeBase::kCancelledText));
  EXPECT_EQ(answer(1).returnType, 0);
  ASSERT_TRUE(distribute->mediaInfo);
  EXPECT_EQ(distribute->mediaInfo->mid, "20001");
}

TEST_F(MeidaPageDistributeTest, WithTheCacheFlagOnlyTheReplyCacheAnswers) {
  auto distribute = make<MeidaPageDistribute>();
  distribute->loadStagePhotosMeida("30001", 1, 12, true);
  ASSERT_TRUE(waitForAnswers(1));
  // A miss in the cache counts as a failure and does not turn into a network request.
  EXPECT_EQ(answer(0).returnType, 1) << "nothing cached yet";

  // Goes to the service, and its reply fills the cache for the next step.
  distribute->loadStagePhotosMeida("30001", 1, 12, false);
  ASSERT_TRUE(waitForAnswers(2));
  channeltest::forceNetwork(false);
  // Cleared so that the stills checked at the end can only come from the cached reply.
  distribute->statgePhotoEntity.reset();
  distribute->loadStagePhotosMeida("30001", 1, 12, true);
  ASSERT_TRUE(waitForAnswers(3));
  EXPECT_EQ(answer(2).returnType, 0);
  EXPECT_EQ(answer(2).dataSourceType, 1);
  // Still the single request from the middle step; neither cache load sent one.
  EXPECT_EQ(requestsTo("/picture/").size(), 1u);
  ASSERT_TRUE(distribute->statgePhotoEntity);
  EXPECT_EQ(distribute->statgePhotoEntity->contentArray.size(), 12u);
}

TEST_F(MeidaPageDistributeTest, DownloadInformationGoesToTheTasksAddressOrFailsAtOnce) {
  auto& prompt = KesPrompt::sharedInstance();
  prompt.reset();
  auto distribute = make<MeidaPageDistribute>();
  auto task = std::make_shared<MediaPageTaskBaseInfoEntity>();
  // The task has no durl yet, so the call returns false, shows prompt type 7 and sends nothing.
  EXPECT_FALSE(distribute->requestDownloadInfo(task));
  ASSERT_TRUE(waitFor([&] { return prompt.currentPromptInfo().has_value(); }));
  EXPECT_EQ(prompt.currentPromptInfo()->type, 7u);
  EXPECT_TRUE(channeltest::fixture().requests().empty());

  ASSERT_TRUE(kDownloadServiceKnown);
  // The request goes to the address stored in the task, not to one built from an id.
  task->durl = channeltest::fixture().baseUrl() + "/download/abc";
  EXPECT_TRUE(distribute->requestDownloadInfo(task));
  ASSERT_TRUE(waitForAnswers(1));
  EXPECT_EQ(answer(0).dataType, 8);
  EXPECT_EQ(requestsTo("/download/abc").size(), 1u);
  prompt.reset();
}

TEST_F(MeidaPageDistributeTest, KeptResultsFollowTheClassOfTheReply) {
  ASSERT_TRUE(kDownloadInfoKnown);
  auto distribute = make<MeidaPageDistribute>();
  auto task = std::make_shared<MediaPageTaskBaseInfoEntity>();
  auto info = EntityBase::createInstance("DownloadInfoEntity");
  deliver(*distribute, 5, std::make_shared<MediaPageEntity>());
  // The 4 is the asked page and must end up in currentPage.
  deliver(*distribute, 6, std::make_shared<CommentEntity>(), 4);
  deliver(*distribute, 7, std::make_shared<StagePhotoEntity>());
  deliver(*distribute, 8, info, task);
  ASSERT_TRUE(distribute->mediaInfo && distribute->commentEntity && distribute->statgePhotoEntity);
  EXPECT_EQ(distribute->commentEntity->currentPage, 4);
  EXPECT_EQ(distribute->downloadInfo, info);
  EXPECT_EQ(distribute->taskInfo, task);

  // A valid record, but of a class that none of the four types expects.
  auto wrong = std::make_shared<MediaPageTaskBaseInfoEntity>();
  // A wrong class clears the kept result instead of leaving the old one. The new task passed along
  // is ignored too, as the check on taskInfo shows.
  for (int type : {5, 6, 7, 8}) deliver(*distribute, type, wrong, std::make_shared<MediaPageTaskBaseInfoEntity>());
  EXPECT_FALSE(distribute->mediaInfo);
  EXPECT_FALSE(distribute->commentEntity);
  EXPECT_FALSE(distribute->statgePhotoEntity);
  EXPECT_FALSE(distribute->downloadInfo);
  EXPECT_EQ(distribute->taskInfo, task) << "the task stays when the information is dropped";
  // Four matching and four mismatched replies make eight answers.
  ASSERT_TRUE(waitForAnswers(8));
  // A dropped record is still reported as a success, so a screen has to check the kept field for
  // null.
  for (const auto& received : screen->received) EXPECT_EQ(received->returnType, 0);
}

}  // namespace
