// The channel table's paging maths, blank list pages and the highlights
// page layouts, built from records without a server.
#include <gtest/gtest.h>

#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/UI/MainView/Cards/BigItemView.h"
#include "Classes/UI/MainView/Cards/EntertainmentTypeView.h"
#include "Classes/UI/MainView/Cards/MiddleItemView.h"
#include "Classes/UI/MainView/Model/ListPageTVTypeDistribute.h"
#include "Classes/UI/MainView/Model/ListPageTVTypeEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageChannelEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageChannelObj.h"
#include "Classes/UI/MainView/Model/SelectivePageEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageSportTypeEntity.h"
#include "Classes/UI/MainView/PageView.h"
#include "Classes/UI/MainView/SelectivePageUIInfoConfig.h"
#include "Classes/UI/MainView/UILandscapeTableView.h"
#include "tests/support/VirtualClockTest.h"

namespace {

using kes::Json;

// Lays out highlights sections and list pages from hand-made records and checks what the channel
// table does with them. The section helper turns JSON into a record the way a reply would, build
// has the table lay that record out on a new page, and the tests read the cards' classes and
// frames. The paging cases call static functions and need no table. The tap test depends on the
// virtual clock and on a pending mark that belongs to the class, so it clears that mark first.
class ChannelPages : public kes::testing::VirtualClockTest {
 protected:
  std::shared_ptr<UILandscapeTableView> table =
      UILandscapeTableView::initWithFrame(SelectivePageUIInfoConfig::getScrollViewRect(), 1);

  // One highlights section of the type whose items carry these mids; an
  // item {"kind": "other"} is left to the record class of another type.
  static std::shared_ptr<SelectivePageChannelObj> section(const std::string& type, int items) {
    Json list = Json::array();
    for (int i = 0; i < items; ++i) list.push_back({{"mid", std::to_string(i)}, {"name", "n" + std::to_string(i)}});
    auto page = std::make_shared<SelectivePageEntity>();
    // The name media_list occurs twice: the outer one is an object with the page title, the inner
    // one the array of items. Both levels are needed for the section to get its "T" title and its
    // cards.
    page->setDataLists(Json::array({{{"type_title", type}, {"media_list", {{"page_title", "T"}, {"media_list", list}}}}}));
    // The page record ends with this function while the section lives on through its own pointer.
    // A type that gives no record at all makes at() throw here.
    return page->dataLists.at(0);
  }
  std::shared_ptr<PageView> build(const SelectivePageChannelObj& s) {
    auto page = std::make_shared<PageView>(SelectivePageUIInfoConfig::getScrollViewtBound());
    table->createPageViewByPageType(s, *page);
    return page;
  }
};

TEST(ChannelPaging, ReportedAndRestingPagesFollowTheOffset) {
  struct Case {
    double offset;
    int reported, resting;
  };
  // Reported pages count from 1 and resting pages from 0. The numbers fit floor((offset + 400) /
  // 1024) + 1 for the first, so 623 gives 1 and 624 gives 2, and floor(offset / 1024) for the
  // second, which changes only at 1024.
  const Case cases[] = {{0, 1, 0}, {623, 1, 0}, {624, 2, 0}, {1023, 2, 0}, {1024, 2, 1}, {1647, 2, 1}, {1648, 3, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(UILandscapeTableView::pageIndexForOffset(c.offset), c.reported) << c.offset;
    EXPECT_EQ(UILandscapeTableView::restingPageForOffset(c.offset), c.resting) << c.offset;
  }
}

TEST(ChannelPaging, BlankListPagesHoldWhatTheLastPageWillHold) {
  struct Case {
    int page, pageSum, itemSum, want;
  };
  // A full page holds 15 cards, so 31 items leave 31 - 2 * 15 = 1 for page 3. The case of 30 items
  // on 2 pages guards the exact multiple, where a bare remainder would give 0 instead of 15.
  const Case cases[] = {
      {3, 3, 31, 1}, {1, 3, 31, 15}, {2, 3, 31, 15}, {2, 2, 30, 15}, {1, 0, 0, 15},   // nothing held yet
      {1, 1, 0, 0},                                                                   // an empty list
  };
  for (const auto& c : cases)
    EXPECT_EQ(UILandscapeTableView::blankCardCount(c.page, c.pageSum, c.itemSum), c.want)
        << "page " << c.page << " of " << c.pageSum << ", " << c.itemSum << " items";
}

// A reply's page count is the server's word, not a size: the table holds
// at most kMaxPages rows, however many pages the reply claims.
TEST_F(ChannelPages, AReplysPageCountNeverSizesTheTable) {
  struct Case { double pagenum; int rows; };
  // 1e300 does not fit an int, and C++ leaves such a conversion undefined, so the limit has to be
  // applied before the count becomes an int. A negative count still leaves one row.
  const Case cases[] = {{3, 3}, {2147483647.0, UILandscapeTableView::kMaxPages}, {1e300, UILandscapeTableView::kMaxPages},
                        {-5, 1}};
  for (const auto& c : cases) {
    auto page = std::make_shared<ListPageTVTypeEntity>();
    page->pagenum = c.pagenum;
    table->listPageTVTypeDistribute->dataDic = {{1, page}};
    table->QA[1] = "movie";
    table->QA[2] = "load";
    // The entity is default-built, so the count can come only from the record put in dataDic
    // above. The same table serves all four cases: -5 has to bring it down from kMaxPages to 1.
    table->ReloadDataWithTypeFinish(DisToUIDelegateEntity());
    EXPECT_EQ(table->tableView->numberOfRowsInSection(0), c.rows) << c.pagenum;
  }
}

TEST_F(ChannelPages, HighlightsSectionsPlaceAtMostEightCards) {
  auto tv = build(*section("tv", 10));
  // ASSERT rather than EXPECT, because the lines below index up to items[8].
  ASSERT_EQ(tv->items.size(), 10u);
  EXPECT_TRUE(dynamic_cast<BigItemView*>(tv->items[0].get()));
  EXPECT_EQ(tv->items[0]->frame(), kes::Rect(20, 12, 320, 434));
  // The eighth card ends at 684 + 320 = 1004, which leaves the same margin of 20 as on the left of
  // a 1024 wide page. The big card's height of 434 is two cards of 211 and a gap of 12.
  EXPECT_EQ(tv->items[7]->frame(), kes::Rect(684, 458, 320, 211));
  EXPECT_EQ(tv->items[8]->frame(), kes::Rect(0, 0, 0, 0)) << "the ninth card is not placed";
  EXPECT_EQ(tv->pageTitle, "T");
  EXPECT_FALSE(tv->transform().isIdentity()) << "turned upright for its row";

  auto ent = build(*section("ent", 3));
  ASSERT_EQ(ent->items.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(dynamic_cast<EntertainmentTypeView*>(ent->items[i].get()));
    // Compared with the layout function itself, so this checks which frame each card gets and not
    // the numbers in it.
    EXPECT_EQ(ent->items[i]->frame(), PageView::oneBigSevenMidEntFrame(i));
  }

  // The section type has to match exactly: "ent" is laid out above, the longer word is not.
  auto unknown = build(*section("entertainments", 3));
  EXPECT_TRUE(unknown->items.empty());
  EXPECT_TRUE(unknown->transform().isIdentity()) << "an unknown section stays empty and unturned";
}

TEST_F(ChannelPages, AMiddleCardTakesTheBigFrameWhenTheFirstItemIsSkipped) {
  auto s = section("index", 3);
  // The first item becomes a record of another class: it is skipped but keeps its position.
  auto page = s->getChannelEntity();
  // build sees this change, so getChannelEntity has to hand out the section's own record and not a
  // copy.
  page->mediaList[0] = std::make_shared<SelectivePageSportTypeEntity>();
  auto built = build(*s);
  ASSERT_EQ(built->items.size(), 2u);
  // The class follows the position in the record list, the frame the position among the cards
  // made: the item at 1 becomes a middle card, yet as card 0 it gets the first frame.
  EXPECT_TRUE(dynamic_cast<MiddleItemView*>(built->items[0].get()));
  EXPECT_EQ(built->items[0]->frame(), kes::Rect(20, 12, 320, 434));
}

TEST_F(ChannelPages, TurnedPagesStandUprightInTheirRows) {
  const kes::Rect bounds = SelectivePageUIInfoConfig::getScrollViewtBound();
  auto page = std::make_shared<kes::View>(bounds);
  // A bare quarter turn about the centre of a 1024 x 675 box would leave its corner at (174.5,
  // -174.5), so the matrix has to shift the page as well.
  page->setTransform(UILandscapeTableView::getRotateMatrix(bounds));
  // The page fills its 675 x 1024 row of the turned table.
  EXPECT_NEAR(page->frame().x(), 0, 0.01);
  EXPECT_NEAR(page->frame().y(), 0, 0.01);
  EXPECT_NEAR(page->frame().width(), 675, 0.01);
  EXPECT_NEAR(page->frame().height(), 1024, 0.01);
}

}  // namespace

namespace {

// Keeps the two kinds of press apart, so a card sent down the wrong path shows up in the wrong
// list.
struct CardReceiver : UILandscapeTableViewDelegate {
  std::vector<std::pair<std::string, double>> media, live;   // mid, time of arrival
  void pressMediaItem(const std::shared_ptr<ItemViewBase>& card) override {
    media.emplace_back(card->mid, kes::RunLoop::main().now());
  }
  void pressLiveItem(const std::shared_ptr<ItemViewBase>& card) override {
    live.emplace_back(card->mid, kes::RunLoop::main().now());
  }
};

TEST_F(ChannelPages, ATapReachesTheScreenAfterItsDebounceAndTapsInBetweenAreDropped) {
  // The pending mark is static: a tap left over from another test would make the table drop the
  // first tap here.
  UILandscapeTableView::resetItemPressPending();
  auto receiver = std::make_shared<CardReceiver>();
  table->mainViewControllerDelegate = receiver;
  auto first = std::make_shared<BigItemView>();
  first->createByMid("a", "BigItemView", "", "", "A", "", "");
  auto second = std::make_shared<MiddleItemView>();
  second->createByMid("b", "MiddleItemView", "", "", "B", "", "");
  auto live = std::make_shared<EntertainmentTypeView>();
  live->createByMid("c", "EntertainmentSelectiveChannelBig", "", "", "C", "", "", "", "http://live");
  const double start = kes::RunLoop::main().now();

  table->itemPress(first);
  kes::RunLoop::main().advance(0.05);
  table->itemPress(second);   // within the first tap's 0.1 s: dropped
  kes::RunLoop::main().advance(0.1);
  table->itemPress(second);   // the first is on its second 0.1 s: dropped too
  kes::RunLoop::main().advance(0.1);
  // The clock stands at 0.25 s, past the 0.2 s the first tap needs. A tap on "b" accepted at 0.15
  // s would arrive only at 0.35 s, so the media count after the live tap is what rules it out.
  ASSERT_EQ(receiver->media.size(), 1u);
  EXPECT_EQ(receiver->media[0].first, "a");
  EXPECT_NEAR(receiver->media[0].second - start, 0.2, 1e-6);

  const double liveStart = kes::RunLoop::main().now();
  // Accepted only because the first card's delivery has ended the pending state.
  table->itemPress(live);
  kes::RunLoop::main().advance(1.2);
  ASSERT_EQ(receiver->live.size(), 1u);
  EXPECT_NEAR(receiver->live[0].second - liveStart, 1.1, 1e-6);
  EXPECT_EQ(receiver->media.size(), 1u);
  EXPECT_FALSE(UILandscapeTableView::itemPressPending());
}

}  // namespace
