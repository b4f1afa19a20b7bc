/*
 * Checks how a table asks its data source for cells, reuses them while scrolling, and turns taps
 * into selected rows. Rows serves a plain upright list and counts the cells it had to make; Pages
 * serves a table turned on its side, whose rows are full-width pages with a button. A fixture lays
 * the upright table out before a test starts. Tests then change the source's fields and call
 * reloadData, or move the table, and compare the visible cells with the rows expected at that
 * offset.
 */
#include <map>
#include <string>

#include "ControlsTestSupport.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/TableView.h"

namespace kes {
namespace {

// Rows "row N" (or with a prefix); even rows use identifier "even", odd rows "odd".
struct Rows : TableViewDataSource, TableViewDelegate {
  int count = 100;
  std::string prefix = "row ";
  double height = 50;
  int made = 0;
  std::vector<IndexPath> selected;

  int tableViewNumberOfRowsInSection(TableView&, int) override { return count; }
  std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& p) override {
    // Two identifiers make a mix-up visible: a cell made for an odd row must not come back for an
    // even one.
    const std::string id = p.row % 2 ? "odd" : "even";
    auto cell = table.dequeueReusableCellWithIdentifier(id);
    if (cell) {
      EXPECT_EQ(cell->reuseIdentifier(), id);
    } else {
      cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, id);
      ++made;
    }
    // Set for new and reused cells alike, since a reused cell still carries the text of its former
    // row.
    cell->textLabel().setText(prefix + std::to_string(p.row));
    return cell;
  }
  double tableViewHeightForRowAtIndexPath(TableView&, const IndexPath&) override { return height; }
  void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& p) override { selected.push_back(p); }
};

class TableViewTest : public testing::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    table = std::make_shared<TableView>(Rect(100, 100, 300, 200));
    rows = std::make_shared<Rows>();
    table->setDataSource(rows);
    table->setDelegate(rows);
    screen().addSubview(table);
    screen().layoutIfNeeded();
  }
  std::vector<std::string> shownTexts() const {
    std::vector<std::string> texts;
    for (const auto& cell : table->visibleCells()) texts.push_back(cell->textLabel().text());
    return texts;
  }
  // Every cell in the table's tree, shown or not.
  int cellSubviews() const {
    int n = 0;
    // The cast picks out the cells, so a subview of another kind does not add to the count.
    for (const auto& v : table->subviews()) n += dynamic_cast<TableViewCell*>(v.get()) != nullptr;
    return n;
  }

  std::shared_ptr<TableView> table;
  std::shared_ptr<Rows> rows;
};

TEST_F(TableViewTest, ReusedCellsKeepTheirIdentifierAndShowOnlyTheirNewRow) {
  using Texts = std::vector<std::string>;
  // A 200-point box over 50-point rows shows four, and 100 rows make 5000 points of content.
  EXPECT_EQ(shownTexts(), (Texts{"row 0", "row 1", "row 2", "row 3"}));
  EXPECT_EQ(table->contentSize(), Size(300, 5000));

  // Row 0 is selected before scrolling so that its cell goes into reuse with the selected state
  // on.
  table->selectRowAtIndexPath({0, 0}, false, TableViewScrollPosition::None);
  // Steps of half a row leave five rows partly in view: rows 0 to 4 at offset 25, rows 1 to 5 at
  // 75. Either identifier therefore needs up to three cells at once, which gives the limit of six
  // below.
  for (int y = 0; y <= 500; y += 25) table->setContentOffset(Point(0, y));
  EXPECT_EQ(shownTexts(), (Texts{"row 10", "row 11", "row 12", "row 13"}));
  EXPECT_LE(rows->made, 6);   // a handful of cells served a dozen rows
  // Cells waiting for reuse must be out of the tree, not left in it unseen.
  EXPECT_EQ(cellSubviews(), 4);
  // The selection belongs to row 0 and must not travel with its cell to a later row.
  for (const auto& cell : table->visibleCells()) EXPECT_FALSE(cell->isSelected()) << cell->textLabel().text();
  for (const auto& cell : table->visibleCells())
    EXPECT_EQ(cell->frame(), table->rectForRowAtIndexPath(*table->indexPathForCell(*cell)));

  rows->prefix = "new ";
  // A reload asks for the rows at the current offset again; it does not go back to the top.
  table->reloadData();
  EXPECT_EQ(shownTexts(), (Texts{"new 10", "new 11", "new 12", "new 13"}));

  rows->count = 2;
  table->setContentOffset(Point(0, 0));
  table->reloadData();
  EXPECT_EQ(shownTexts(), (Texts{"new 0", "new 1"}));
  EXPECT_EQ(cellSubviews(), 2);
  // Row 3 had a cell before the count fell to 2; a row without a cell gives null.
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 3}), nullptr);
}

TEST_F(TableViewTest, ATapSelectsTheRowUnderTheFinger) {
  // The table starts at y 100, so this is 110 points into it, within row 2 (100 to 150).
  tap({150, 100 + 2 * 50 + 10});
  ASSERT_EQ(rows->selected.size(), 1u);
  EXPECT_EQ(rows->selected[0], (IndexPath{0, 2}));
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 2})->isSelected());

  rows->count = 3;
  table->reloadData();
  // 160 points into the table is still inside its frame, but three rows end at 150, so the earlier
  // selection stays the single one reported.
  tap({150, 100 + 3 * 50 + 10});   // below the last row
  EXPECT_EQ(rows->selected.size(), 1u);
}

TEST_F(TableViewTest, ScrollsARowToTheTopWithOrWithoutAnimation) {
  table->scrollToRowAtIndexPath({0, 10}, TableViewScrollPosition::Top, false);
  EXPECT_EQ(table->contentOffset(), Point(0, 500));
  EXPECT_EQ(table->visibleCells().front()->textLabel().text(), "row 10");

  table->scrollToRowAtIndexPath({0, 20}, TableViewScrollPosition::Top, true);
  // An animated scroll has not moved yet when the call returns; the offset follows as the clock
  // advances.
  EXPECT_EQ(table->contentOffset(), Point(0, 500));
  advance(ScrollView::kScrollAnimationSeconds);
  EXPECT_EQ(table->contentOffset(), Point(0, 1000));

  // Near the end the table stops at its last full screen.
  table->scrollToRowAtIndexPath({0, 99}, TableViewScrollPosition::Top, false);
  // Row 99 starts at 4950, but 5000 points of content in a 200-point box allow an offset of 4800
  // at the most.
  EXPECT_EQ(table->contentOffset(), Point(0, 4800));
}

// The channel table: a table turned a quarter turn so its rows of 1024
// points run left to right across the screen, each holding an upright page.
struct Pages : TableViewDataSource, TableViewDelegate {
  std::map<int, int> taps;
  int endDecelerating = 0;
  int tableViewNumberOfRowsInSection(TableView&, int) override { return 5; }
  std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& p) override {
    auto cell = table.dequeueReusableCellWithIdentifier("channelCell");
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "channelCell");
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    // A reused cell still holds its former page, whose button counts for the former row. The loop
    // runs over a copy because removing a view changes the list being walked.
    for (const auto& v : std::vector<std::shared_ptr<View>>(cell->contentView().subviews())) v->removeFromSuperview();
    auto page = std::make_shared<View>(Rect(0, 0, 1024, 675));
    const double w = 1024, h = 675;
    // Both shifts come to 174.5. The quarter turn carries (174.5, 174.5) to (-174.5, 174.5), which
    // moves the page's centre from (512, 337.5) to (337.5, 512), the middle of a 675 by 1024 cell.
    page->setTransform(AffineTransform::concat(
        AffineTransform::concat(AffineTransform::makeTranslation(0, (w + h) / 2 - 675),
                                AffineTransform::makeTranslation((w - h) / 2, 0)),
        AffineTransform::makeRotation(1.5707964)));
    auto card = std::make_shared<Button>(Rect(100, 100, 200, 150));
    // The action runs after this call has returned, so it takes a copy of the row and not the
    // reference p.
    const int row = p.row;
    card->addTarget(ControlEventTouchUpInside, [this, row](Control&) { ++taps[row]; });
    page->addSubview(card);
    cell->contentView().addSubview(page);
    return cell;
  }
  double tableViewHeightForRowAtIndexPath(TableView&, const IndexPath&) override { return 1024; }
  void scrollViewDidEndDecelerating(ScrollView&) override { ++endDecelerating; }
};

TEST_F(TableViewTest, TheTurnedChannelTablePagesSidewaysAndTapsReachTheShownPage) {
  auto container = std::make_shared<View>(Rect(0, 50, 1024, 675));
  auto channel = std::make_shared<TableView>(Rect(0, 0, 1024, 675));
  auto pages = std::make_shared<Pages>();
  channel->setDataSource(pages);
  channel->setDelegate(pages);
  channel->setTransform(AffineTransform::makeRotation(-1.5707964));
  // Set again after the turn: the frame is the box around the turned table, so the bounds become
  // 675 by 1024 and one row fills them.
  channel->setFrame(Rect(0, 0, 1024, 675));
  channel->setShowsVerticalScrollIndicator(false);
  channel->setPagingEnabled(true);
  channel->setSeparatorStyle(TableViewCellSeparatorStyle::None);
  container->addSubview(channel);
  screen().addSubview(container);
  screen().layoutIfNeeded();
  EXPECT_EQ(channel->bounds().size, Size(675, 1024));
  EXPECT_EQ(channel->visibleCells().size(), 1u);

  // 500 points is less than half of a 1024-point page, yet the swipe must settle on the next page.
  drag({800, 400}, {300, 400}, 10);   // a swipe to the left
  advance(1.0);
  EXPECT_EQ(channel->contentOffset(), Point(0, 1024));
  EXPECT_EQ(pages->endDecelerating, 1);
  // At offset 1024, rows 0 and 2 merely touch the edges and must not count as visible.
  ASSERT_EQ(channel->indexPathsForVisibleRows().size(), 1u);
  EXPECT_EQ(channel->indexPathsForVisibleRows()[0].row, 1);

  tap({200, 50 + 175});   // the card stands at (100, 150)-(300, 300) of the screen
  EXPECT_EQ(pages->taps, (std::map<int, int>{{1, 1}}));

  channel->scrollToRowAtIndexPath({0, 3}, TableViewScrollPosition::Top, false);
  EXPECT_EQ(channel->contentOffset(), Point(0, 3072));
  tap({200, 50 + 175});
  EXPECT_EQ(pages->taps, (std::map<int, int>{{1, 1}, {3, 1}}));
}

}  // namespace
}  // namespace kes
