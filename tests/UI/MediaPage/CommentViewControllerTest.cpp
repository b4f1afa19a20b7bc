// The comment screen: which comments fall on a screen page, which request
// page is asked for, and that a short answer is not asked for again.
#include "tests/support/MediaPageTestSupport.h"

#include "Classes/Common/KesSliderPageControl.h"
#include "Classes/UI/MediaPage/CommentContentEntity.h"
#include "Classes/UI/MediaPage/CommentDistribute.h"
#include "Classes/UI/MediaPage/CommentEntity.h"
#include "Classes/UI/MediaPage/CommentPageCell.h"
#include "Classes/UI/MediaPage/CommentPageView.h"
#include "Classes/UI/MediaPage/CommentCell.h"
#include "Classes/UI/MediaPage/CommentViewController.h"
#include "Platform/UIKit/ScrollView.h"
#include "tests/support/ChannelTestSupport.h"

namespace {

using namespace mediapagetest;
using channeltest::queryValue;
using channeltest::requestsTo;

std::shared_ptr<CommentEntity> record(int requestPage, int count) {
  auto entity = std::make_shared<CommentEntity>();
  entity->currentPage = requestPage;
  for (int i = 0; i < count; ++i) {
    auto comment = std::make_shared<CommentContentEntity>();
    comment->content = std::to_string(28 * (requestPage - 1) + i);
    entity->contentArray.push_back(comment);
  }
  return entity;
}

std::vector<std::string> numbers(const std::vector<std::shared_ptr<CommentContentEntity>>& slice) {
  std::vector<std::string> texts;
  for (const auto& e : slice) texts.push_back(e->content);
  return texts;
}

TEST(CommentViewController, SlicesOfScreenPagesFromRequestPages) {
  EXPECT_EQ(CommentViewController::getPageCount(29), 3);
  EXPECT_EQ(CommentViewController::getPageCount(28), 2);
  EXPECT_EQ(CommentViewController::getPageCount(0), 0);
  const std::pair<int, int> requestPages[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 3}};
  for (const auto& [screen, request] : requestPages) EXPECT_EQ(CommentViewController::requestPageOf(screen), request);

  auto first = record(1, 28), second = record(2, 1);
  EXPECT_EQ(numbers(CommentViewController::getCommentsByPage_Inner(*first, 1)).front(), "14");
  EXPECT_EQ(CommentViewController::getCommentsByPage_Inner(*first, 1).size(), 14u);
  EXPECT_TRUE(CommentViewController::getCommentsByPage_Inner(*first, 2).empty()) << "a record serves only what it holds";
  EXPECT_EQ(numbers(CommentViewController::getCommentsByPage_Inner(*second, 2)), std::vector<std::string>{"28"});
  EXPECT_TRUE(CommentViewController::getCommentsByPage_Inner(*second, 1).empty());
  EXPECT_TRUE(CommentViewController::getCommentsByPage_Inner(*record(1, 0), 0).empty());
}

TEST(CommentPageView, SevenCommentsFillTheLeftColumnOnly) {
  auto cell = std::make_shared<CommentPageCell>(kes::Rect{0, 0, 1024, 630});
  auto seven = record(1, 7)->contentArray;
  cell->setValuesWithData(seven);
  EXPECT_FALSE(cell->leftPageView->cellArray[6]->isHidden());
  EXPECT_TRUE(cell->leftPageView->cellArray[6]->spliteLineHidden);
  EXPECT_FALSE(cell->leftPageView->cellArray[5]->spliteLineHidden);
  EXPECT_TRUE(cell->rightPageView->cellArray[0]->isHidden());
}

// The server's times ("2012-01-01 00:00") are wider than the time field's
// 100 points: the field grows to the left, its right edge where it was.
TEST(CommentCell, ATimeFitsItsFieldWhateverTheNameBesideIt) {
  for (const char* name : {"", "一个很长很长很长的名字"}) {
    auto comment = std::make_shared<CommentContentEntity>();
    comment->uname = name;
    comment->ctime = "2012-12-28 23:59";
    auto cell = std::make_shared<CommentCell>();
    cell->initWithCommentEntity(comment);
    const kes::Rect time = cell->timeLabel->frame();
    EXPECT_GE(time.width(), cell->timeLabel->font().sizeWithText(comment->ctime).width) << name;
    EXPECT_EQ(time.maxX(), CommentCell::timeLabelFrame().maxX()) << name;
    EXPECT_GT(time.x(), cell->starsArray.back()->frame().maxX()) << "clear of the stars, " << name;
  }
}

class CommentScreenTest : public PageTest {
 protected:
  // The screen as the detail page opens it, with request page 1 in hand.
  std::shared_ptr<CommentViewController> openComments(const std::string& mid, int promised) {
    auto distribute = std::make_shared<CommentDistribute>();
    auto screenLog = std::make_shared<channeltest::RecordingScreen>();
    distribute->reloadDelegate = screenLog;
    EXPECT_TRUE(distribute->loadCommentsMeida(mid, 1, 28));
    EXPECT_TRUE(waitFor([&] { return !screenLog->received.empty(); }));
    fixture().reset();
    auto screen = std::make_shared<CommentViewController>();
    screen->setMediadName("名");
    screen->setMediaId(mid);
    screen->setNum(promised);
    screen->addCommentData(distribute->commentEntity);
    navigation->pushViewController(screen, false);
    settle(0.1);
    return screen;
  }
  void jumpTo(CommentViewController& screen, int page) {
    screen.pageControl->setCurrentPage(page, false);
    screen.onPageChanged();
  }
};

TEST_F(CommentScreenTest, PagesInHandNeedNoRequestAndAJumpAsksForItsRequestPage) {
  auto screen = openComments("10028", 54);   // 54 comments: 4 pages
  ASSERT_EQ(screen->pageCells.size(), 4u);
  EXPECT_FALSE(screen->pageCells[0]->isLoading());
  EXPECT_FALSE(screen->pageCells[1]->isLoading()) << "the neighbour comes from request page 1 too";
  EXPECT_TRUE(requestsTo("/vote/").empty());
  shoot("comments-page-1");

  jumpTo(*screen, 3);
  ASSERT_TRUE(waitFor([&] { return !screen->pageCells[2]->isLoading(); }));
  const auto asked = requestsTo("/vote/");
  ASSERT_EQ(asked.size(), 1u) << "the shown page asks; its neighbour waits for the same answer";
  EXPECT_EQ(queryValue(asked[0], "page"), "2");
  EXPECT_EQ(queryValue(asked[0], "pagesize"), "28");
  settle(0.3);
  EXPECT_FALSE(screen->pageCells[2]->leftPageView->cellArray[0]->isHidden());
  jumpTo(*screen, 2);
  settle(0.3);
  shoot("comments-page-2");
}

TEST_F(CommentScreenTest, AShortAnswerIsNotAskedForAgain) {
  auto screen = openComments("10028", 100);   // promises more than the 54 the service has
  jumpTo(*screen, 5);                         // row 4: request page 3, which is empty
  ASSERT_TRUE(waitFor([&] { return screen->answeredRequestPages().count(3) > 0; }));
  settle(0.5);
  for (int i = 0; i < 3; ++i) {
    screen->scrollViewDidEndDecelerating(*screen->tableView);
    settle(0.2);
  }
  EXPECT_EQ(requestsTo("/vote/").size(), 1u);
  EXPECT_FALSE(screen->pageCells[4]->isLoading()) << "the row shows empty instead of waiting";
}

}  // namespace
