// The plot screen: the pieces of a record, the columns the texts are split
// into (with metrics of a made-up fixed-width font), and the screen built
// from a fixture title.
#include "tests/support/MediaPageTestSupport.h"

#include <algorithm>
#include <cmath>

#include "Classes/Common/KesSliderPageControl.h"
#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/MediaPage/PlotSummaryLabel.h"
#include "Classes/UI/MediaPage/PoltPageView.h"
#include "Classes/UI/MediaPage/PoltSummaryViewController.h"
#include "Platform/Foundation/Utf8Text.h"
#include "Platform/UIKit/ScrollView.h"

namespace {

using namespace mediapagetest;
using Piece = PlotColumnLayout::Piece;

// Characters 10 wide, lines 20 high: ten characters to a line of 100.
PlotColumnLayout::Metrics fixedWidth() {
  PlotColumnLayout::Metrics m;
  m.character = {10, 20};
  // Counts code points and not bytes, as each test character takes three bytes in UTF-8. Fifteen
  // characters give ceil(1.5) = 2 lines, or 40; an empty text is 0 high.
  m.textHeight = [](const std::string& text) {
    const double chars = static_cast<double>(kes::Utf8Text::codePointCount(text));
    return 20 * std::ceil(chars / 10);
  };
  return m;
}

// Two characters take turns, so a single one lost or doubled at a split leaves two equal
// neighbours and the comparison with the source text fails.
std::string characters(size_t n) {
  std::string text;
  for (size_t i = 0; i < n; ++i) text += i % 2 ? "剧" : "情";
  return text;
}

// Joins the body texts in column order and leaves titles out, which makes the result comparable
// with the text that went into the layout.
std::string bodyTextOf(const std::vector<PlotColumnLayout::Column>& columns) {
  std::string all;
  for (const auto& column : columns)
    for (const auto& piece : column)
      if (piece.type == PlotColumnLayout::kBodyText) all += piece.text;
  return all;
}

TEST(PlotColumnLayout, ABodyTextContinuesAcrossColumnsAndScreenPagesWithNothingLost) {
  const PlotColumnLayout layout(fixedWidth(), 100, 100);   // five lines a column
  const std::string text = characters(120);                 // twelve lines
  // The spaces and the line break around the text must be trimmed; left in, they would shift the
  // splits and make the joined text differ.
  auto columns = layout.layoutColumns({{PlotColumnLayout::kBodyText, "  " + text + "\n", {}}});
  // Columns come in pairs, left and right of one screen page, so three filled columns are closed
  // with an empty fourth.
  ASSERT_EQ(columns.size(), 4u) << "50 + 50 + 20 characters, and the empty right column";
  EXPECT_EQ(columns[1][0].frame, (kes::Rect{0, 0, 100, 100}));
  EXPECT_EQ(kes::Utf8Text::codePointCount(columns[2][0].text), 20u) << "the right column continues on the next page";
  EXPECT_EQ(columns[2][0].frame, (kes::Rect{0, 0, 100, 40}));
  EXPECT_TRUE(columns[3].empty());
  EXPECT_EQ(bodyTextOf(columns), text) << "trimmed, and every character placed once";
}

TEST(PlotColumnLayout, TitlesMoveOnWhenTheyDoNotFitAndShortTextsSplitCleanly) {
  const PlotColumnLayout layout(fixedWidth(), 100, 100);
  // Three lines end at 60; 60 + 24 + 18 > 100: the title goes to the next column.
  auto columns = layout.layoutColumns({{PlotColumnLayout::kBodyText, characters(30), {}},
                                       {PlotColumnLayout::kSectionTitle, "精彩花絮", {}}});
  // Two columns already make a whole screen page, so no empty one is added here.
  ASSERT_EQ(columns.size(), 2u);
  ASSERT_EQ(columns[0].size(), 1u);
  EXPECT_EQ(columns[1][0].frame, (kes::Rect{0, 0, 100, 18}));

  // Fifteen characters into one free line: the estimate stays at 0, not below.
  Piece piece{PlotColumnLayout::kBodyText, characters(15), {{0, 70}, {}}};
  // The call shortens the piece in place and returns what is left over. Of the 30 points free
  // below y = 70 one line of 20 can be used: ten characters stay, five are returned, and the
  // piece's frame shrinks to that line.
  const std::string rest = layout.splitContentLabel(piece, 30);
  EXPECT_EQ(kes::Utf8Text::codePointCount(piece.text), 10u);
  EXPECT_EQ(kes::Utf8Text::codePointCount(rest), 5u);
  EXPECT_EQ(piece.frame.size, (kes::Size{100, 20}));
}

// Here each text that is not empty measures 1000 in a column of 100. The layout must still place
// one character in each column, because a column that took nothing would leave the rest as long as
// before and the splitting would never end.
TEST(PlotColumnLayout, AColumnThatFitsNoLineStillTakesACharacter) {
  PlotColumnLayout::Metrics tall = fixedWidth();
  tall.textHeight = [](const std::string& text) { return text.empty() ? 0.0 : 1000.0; };
  const PlotColumnLayout layout(tall, 100, 100);
  auto columns = layout.layoutColumns({{PlotColumnLayout::kBodyText, characters(3), {}}});
  ASSERT_EQ(columns.size(), 4u) << "one character a column, then the pair is closed";
  EXPECT_EQ(bodyTextOf(columns), characters(3));
}

TEST(PoltSummaryViewController, EpisodePlotsFollowOneHeadingAndIncompleteEpisodesAreSkipped) {
  MediaPageEntity media;
  media.plots = "简介";
  media.tasksInfo = std::make_shared<MediaPageMultiTasksEntity>();
  // The rows are name, episode and plot. The first lacks a plot, the third a name and the fourth
  // an episode, so just episodes 2 and 5 give a heading and a text.
  const std::tuple<const char*, const char*, const char*> tasks[] = {
      {"剧", "1", ""}, {"剧", "2", "第二集"}, {"", "3", "无名"}, {"剧", "", "无集"}, {"剧", "5", "第五集"}};
  for (const auto& [name, episode, plots] : tasks) {
    auto task = std::make_shared<MediaPageTaskBaseInfoEntity>();
    task->medianame = name;
    task->taskname = episode;
    task->plots = plots;
    media.tasksInfo->ksps.push_back(task);
  }
  std::vector<std::pair<int, std::string>> got;
  for (const auto& piece : PoltSummaryViewController::labelList(media)) got.emplace_back(piece.type, piece.text);
  // The numbers are piece types: 1 goes with the section titles, 2 with the episode headings and 3
  // with the texts. The title over the episodes comes once, before the first episode that is kept.
  const std::vector<std::pair<int, std::string>> want = {
      {1, "内容简介"}, {3, "简介"}, {1, "分集剧情"}, {2, "剧 2"}, {3, "第二集"}, {2, "剧 5"}, {3, "第五集"}};
  EXPECT_EQ(got, want);
}

class PlotScreenTest : public PageTest {};

TEST_F(PlotScreenTest, ASeriesTypesetsBehindTheWaitPromptAndPagesWithTheControl) {
  auto page = openLoaded("20001");
  auto screen = std::make_shared<PoltSummaryViewController>();
  // The record is set before the push, since the screen is already typesetting when the push
  // returns.
  screen->setMediaEntity(page->mediaEntity);
  navigation->pushViewController(screen, false);
  EXPECT_TRUE(screen->isTypesetting());
  // The columns are built up behind the prompt, so nothing below may read them until this wait is
  // over.
  ASSERT_TRUE(waitFor([&] { return !screen->isTypesetting(); }, 10));
  EXPECT_TRUE(waitFor([] { return !KesPrompt::sharedInstance().currentPromptInfo().has_value(); }, 2))
      << "the wait prompt goes";
  ASSERT_GE(screen->columns.size(), 4u) << "24 episodes cross a screen page";
  // Each screen page is a pair of columns with one entry in lines, so six columns would mean three
  // lines and three pages in the control.
  EXPECT_EQ(screen->columns.size() % 2, 0u);
  EXPECT_EQ(screen->lines.size(), screen->columns.size() / 2);
  EXPECT_EQ(screen->pageControl->numberOfPages(), static_cast<int>(screen->columns.size() / 2));
  EXPECT_EQ(screen->columns[0]->labels[0]->text(), "内容简介");
  // Index 2 is the left column of the second screen page, after the pair 0 and 1.
  const auto& next = screen->columns[2]->labels;
  EXPECT_TRUE(std::any_of(next.begin(), next.end(), [](const auto& l) { return l->labelType() == PlotColumnLayout::kEpisodeHeading; }))
      << "the second screen page goes on with episodes";
  for (const auto& column : screen->columns) {
    for (const auto& label : column->labels) {
      EXPECT_LE(label->frame().y() + label->frame().height(), 640) << label->text();
      if (label->labelType() != PlotColumnLayout::kBodyText) continue;
      // The height the text needs at the label's width is compared with the height the label draws
      // within its line limit. A limit that is too small would make the drawn height the lesser
      // one and cut off the end of the text.
      const double whole = label->font().sizeWithText(label->text(), {label->bounds().width(), 0}, kes::LineBreakMode::WordWrap).height;
      EXPECT_GE(label->textRectForBounds(label->bounds(), label->numberOfLines()).height(), whole)
          << "every line of the text shows: " << label->text();
    }
  }
  shoot("plot-page-1");

  screen->pageControl->setCurrentPage(2, false);
  // The test makes the page change call itself after setting the control. Pages count from 1
  // there, so page 2 is offset (2 - 1) * 1024.
  screen->onPageChanged();
  EXPECT_EQ(screen->scrollView->contentOffset().x, 1024);
  settle(0.1);
  shoot("plot-page-2");
}

TEST_F(PlotScreenTest, LeavingBeforeTheTypesettingEndsIsSafe) {
  auto page = openLoaded("20001");
  auto screen = std::make_shared<PoltSummaryViewController>();
  screen->setMediaEntity(page->mediaEntity);
  navigation->pushViewController(screen, false);
  // The weak pointer watches the screen without keeping it. After the pop and the reset the test
  // holds no reference, so the screen can outlive the wait only if the unfinished typesetting or
  // the prompt still owns it.
  std::weak_ptr<PoltSummaryViewController> gone = screen;
  navigation->popViewControllerAnimated(false);
  screen.reset();
  settle(1.0);
  EXPECT_TRUE(gone.expired());
}

}  // namespace
