// The two title buttons: the highlights title centred or split around its
// bar at the screen's centre, and the list title with its ellipsis.
#include <gtest/gtest.h>

#include "Classes/UI/MainView/Title/KesFilterItem.h"
#include "Classes/UI/MainView/Title/KesFilterSelectiveTitleButton.h"
#include "Classes/UI/MainView/Title/KesFilterTitleButton.h"
#include "tests/support/VirtualClockTest.h"

namespace {

class TitleButtons : public kes::testing::VirtualClockTest {};

TEST_F(TitleButtons, HighlightsTitleIsCentredOrSplitAtTheCentreLine) {
  KesFilterSelectiveTitleButton title({0, 0, 1024, 49});
  title.createChannel();
  ASSERT_TRUE(title.makeLetterArrayFromSelectiveData("今日推荐"));
  title.layoutSelectiveChannelTitle();
  const kes::Rect one = title.getLabelByTag(0)->frame();
  EXPECT_NEAR(one.x() + one.width() / 2, 512, 1);
  EXPECT_FALSE(title.makeLetterArrayFromSelectiveData("今日推荐")) << "the same title changes nothing";

  ASSERT_TRUE(title.makeLetterArrayFromSelectiveData("热门|电影"));
  title.layoutSelectiveChannelTitle();
  const kes::Rect first = title.getLabelByTag(0)->frame();
  EXPECT_NEAR(first.maxX(), 505, 1);
  EXPECT_EQ(title.getVerticalLabelByTag(KesFilterSelectiveTitleButton::kFirstLineTag)->frame(),
            kes::Rect(512, 14, 1, 18));
  EXPECT_FALSE(title.getVerticalLabelByTag(KesFilterSelectiveTitleButton::kFirstLineTag)->isHidden());
  EXPECT_EQ(title.getLabelByTag(1)->frame().x(), 521);
  EXPECT_EQ(title.getLabelByTag(1)->text(), "电影");

  ASSERT_TRUE(title.makeLetterArrayFromSelectiveData("结尾|"));
  title.layoutSelectiveChannelTitle();
  EXPECT_EQ(title.getLabelByTag(1)->text(), "");
  EXPECT_TRUE(title.getLabelByTag(2)->isHidden()) << "a new title hides the old labels first";
}

TEST_F(TitleButtons, ListTitleGrowsWithItsFiltersAndEndsInOneEllipsis) {
  KesFilterTitleButton alone;
  alone.setChannelTitle("电影");
  alone.createButton();
  EXPECT_EQ(alone.frame().height(), 40);
  EXPECT_EQ(alone.subviews().size(), 1u);

  KesFilterTitleButton many;
  many.setChannelTitle("电影");
  many.setTitleArray({"动作片", "科幻片", "爱情片", "二〇一二年", "香港地区", "最新上映", "评分最高", "更多"});
  many.createButton();
  EXPECT_GE(many.frame().width(), KesFilterTitleButton::kEllipsisFrom);
  int ellipses = 0;
  double ellipsisX = -1;
  for (const auto& view : many.subviews()) {
    auto* item = dynamic_cast<KesFilterItem*>(view.get());
    if (item && item->lblText == "...") {
      ++ellipses;
      if (ellipsisX >= 0) {
        EXPECT_EQ(item->frame().x(), ellipsisX) << "ellipses lie on top of each other";
      }
      ellipsisX = item->frame().x();
    }
  }
  EXPECT_GE(ellipses, 1);
}

}  // namespace
