// The episode chooser's arithmetic and its pages: labels from task names,
// page counts, the wrap copies and the circular page tracking.
#include <gtest/gtest.h>

#include "Classes/UI/MediaPage/ChooseCollectButton.h"
#include "Classes/UI/MediaPage/ChooseCollectButtonView.h"
#include "Classes/UI/MediaPage/ChooseCollectView.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/Common/KesSliderPageControl.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/VirtualClockTest.h"

namespace {

TEST(ChooseCollectView, LabelsFromTaskNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"第12集", "12"}, {"第1-2集", "1-2"}, {"第3~4集", "3~4"}, {"第12话", "第12话"}, {"12", "12"},
      {"第12", "第12"}, {"第集", ""},      {"第1-2", "第1-2"}, {"第1-2话", "第1-2话"}, {"20120315", "20120315"},
  };
  for (const auto& [name, want] : cases) EXPECT_EQ(ChooseCollectView::getNum(name), want) << name;
}

TEST(ChooseCollectView, UpdateNoteAndLayout) {
  EXPECT_TRUE(ChooseCollectView::hasUinfo("20集全"));
  EXPECT_EQ(ChooseCollectView::getUInfoNum("20集全"), "20");
  EXPECT_EQ(ChooseCollectView::getUInfoNum("集"), "");
  EXPECT_FALSE(ChooseCollectView::hasUinfo("全"));
  EXPECT_FALSE(ChooseCollectView::hasUinfo(""));
  EXPECT_EQ(ChooseCollectView::scrollsViewFrame(false, true), kes::Rect(0, 98, 654, 305));
  EXPECT_EQ(ChooseCollectView::scrollsViewFrame(false, false), kes::Rect(0, 84, 654, 334));
  EXPECT_EQ(ChooseCollectView::scrollsViewFrame(true, true), kes::Rect(0, 69, 654, 334));
  EXPECT_EQ(ChooseCollectView::scrollsViewFrame(true, false), kes::Rect(0, 74, 654, 334));
}

class ChooseCollectPanelTest : public kes::testing::VirtualClockTest {
 protected:
  std::shared_ptr<ChooseCollectView> open(size_t tasks, const std::string& channel, int type = 1) {
    std::vector<std::shared_ptr<MediaPageTaskBaseInfoEntity>> list;
    for (size_t i = 1; i <= tasks; ++i) {
      auto task = std::make_shared<MediaPageTaskBaseInfoEntity>();
      task->mid = "m";
      task->hashid = "h" + std::to_string(i);
      task->taskname = "第" + std::to_string(i) + "集";
      list.push_back(task);
    }
    auto panel = std::make_shared<ChooseCollectView>();
    panel->setDatas(list);
    panel->setType(type);
    panel->setChannel(channel);
    panel->setUinfo("");
    panel->createSubViews();
    return panel;
  }
  kes::test::TemporaryHome home;
};

TEST_F(ChooseCollectPanelTest, PagesAndTheirWrapCopies) {
  struct Case { size_t tasks; const char* channel; unsigned pages; double contentWidth; size_t pageViews; };
  const Case cases[] = {
      {42, "tv", 1, 654, 1},  {43, "tv", 2, 2616, 4},  {85, "cartoon", 3, 3270, 5},
      {10, "variety", 1, 654, 1}, {11, "variety", 2, 2616, 4}, {0, "tv", 0, 654, 0},
  };
  for (const auto& c : cases) {
    auto panel = open(c.tasks, c.channel);
    EXPECT_EQ(panel->pageCountSum, c.pages) << c.tasks << c.channel;
    EXPECT_EQ(panel->watchScrollView->contentSize().width, c.contentWidth) << c.tasks << c.channel;
    EXPECT_EQ(panel->pagesOf(1).size(), c.pageViews) << c.tasks << c.channel;
    EXPECT_EQ(panel->pagesOf(2).size(), c.pageViews) << c.tasks << c.channel;
  }
  auto two = open(43, "tv");
  EXPECT_EQ(two->watchScrollView->contentOffset().x, 654) << "opens on page 1";
  const auto& pages = two->pagesOf(1);
  // Made in page order, then the copy of the last before and of the first after.
  EXPECT_EQ(pages[2]->frame().x(), 0);
  EXPECT_EQ(pages[2]->page, 2u);
  EXPECT_EQ(pages[3]->frame().x(), 654 * 3);
  EXPECT_EQ(pages[3]->page, 1u);
  ASSERT_EQ(pages[2]->buttons.size(), 1u);
  EXPECT_EQ(pages[2]->buttons[0]->data->hashid, "h43") << "a copy shows the tasks of the page it copies";
  EXPECT_EQ(pages[0]->buttons.size(), 42u);
  EXPECT_EQ(pages[0]->buttons[41]->frame(), kes::Rect(9 + 92 * 6, 1 + 52 * 5, 83, 43));

  auto variety = open(11, "variety");
  EXPECT_EQ(variety->pagesOf(1)[0]->buttons[9]->frame(), kes::Rect(11 + 320, 1 + 66 * 4, 311, 57));
  auto single = open(42, "tv");
  EXPECT_EQ(single->pagesOf(1)[0]->frame(), kes::Rect(0, 0, 654, 443));
  EXPECT_EQ(single->watchScrollView->contentOffset().x, 0);
}

TEST_F(ChooseCollectPanelTest, SwipingPastEitherEndWrapsAround) {
  auto panel = open(100, "tv");   // 3 pages
  auto& pager = *panel->watchScrollView;
  pager.setContentOffset({0, 0});
  panel->scrollViewDidEndDecelerating(pager);
  EXPECT_EQ(pager.contentOffset().x, 1962);
  EXPECT_EQ(panel->pageControlEx->currentPage(), 3);
  pager.setContentOffset({654 * 4, 0});
  panel->scrollViewDidEndDecelerating(pager);
  EXPECT_EQ(pager.contentOffset().x, 654);
  pager.setContentOffset({1308, 0});
  panel->scrollViewDidEndDecelerating(pager);
  EXPECT_EQ(panel->pageControlEx->currentPage(), 2);
  panel->updateScrollViewOffSet(2);
  EXPECT_EQ(pager.contentOffset().x, 1308);
}

TEST_F(ChooseCollectPanelTest, OpensOnTheTabItWasAskedForAndSlidesUp) {
  auto panel = open(5, "tv", 2);
  EXPECT_TRUE(panel->watchScrollView->isHidden());
  EXPECT_FALSE(panel->downloadScrollView->isHidden());
  EXPECT_EQ(panel->triangle->frame(), kes::Rect(327, 44, 327, 9));
  EXPECT_TRUE(panel->maskView) << "no touches while it moves";
  kes::RunLoop::main().advance(0.35);
  EXPECT_EQ(panel->frame(), ChooseCollectView::shownFrame());
  EXPECT_FALSE(panel->maskView);
  panel->pressWathBtnUpInside();
  kes::RunLoop::main().advance(0.35);
  EXPECT_FALSE(panel->watchScrollView->isHidden());
  EXPECT_EQ(panel->triangle->frame(), kes::Rect(0, 44, 327, 9));
}

}  // namespace
