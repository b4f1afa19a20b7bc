/*
 * Checks that a label made of two inner labels fades, zooms and scrolls from one text to the next
 * and ends with only the newest text visible. An animated setText hands the current role to the
 * other inner label, so the tests take references before and after a change and follow both. They
 * step time with advance(), reading presentation values midway and resting values at the end.
 */
#include "ControlsTestSupport.h"
#include "Platform/UIKit/CyclingLabel.h"

namespace kes {
namespace {

using CyclingLabelTest = testing::ControlsTest;

TEST_F(CyclingLabelTest, ACrossFadeOfHalfASecondByDefault) {
  auto label = std::make_shared<CyclingLabel>(Rect(0, 0, 100, 40));
  screen().addSubview(label);
  EXPECT_EQ(label->transitionEffect(), CyclingLabelTransitionEffectCrossFade);
  EXPECT_EQ(label->transitionDuration(), 0.5);
  label->setText("古装", false);
  Label& first = label->currentLabel();
  label->setText("武侠", true);
  Label& second = label->currentLabel();
  EXPECT_NE(&first, &second);
  EXPECT_EQ(label->text(), "武侠");
  // Half of the default 0.5 seconds: both labels must be partly faded, and the loose bounds leave
  // the exact curve open.
  advance(0.25);
  EXPECT_GT(second.presentationAlpha(), 0.1);
  EXPECT_LT(second.presentationAlpha(), 0.9);
  EXPECT_LT(first.presentationAlpha(), 0.9);
  advance(0.25);
  EXPECT_EQ(second.presentationAlpha(), 1.0);
  EXPECT_TRUE(first.isHidden());
}

TEST_F(CyclingLabelTest, ZoomAndScrollEffectsMoveTheTextsAndEndAtRest) {
  struct Case {
    unsigned effect;
    double newScale, oldCenterY;   // a quarter of the way
  };
  auto label = std::make_shared<CyclingLabel>(Rect(0, 0, 100, 40));
  screen().addSubview(label);
  label->setTransitionDuration(2);
  label->setTransitionEffect(CyclingLabelTransitionEffectZoomIn | CyclingLabelTransitionEffectZoomOut |
                             CyclingLabelTransitionEffectScrollUp);
  label->setText("a", false);
  Label& old = label->currentLabel();
  label->setText("b", true);
  Label& fresh = label->currentLabel();
  // 0.5 of the 2 seconds set above is a quarter of the way; the later 1.5 seconds complete it.
  advance(0.5);
  EXPECT_LT(fresh.presentationTransform().a, 1.0);
  EXPECT_GT(fresh.presentationTransform().a, 0.5);
  EXPECT_GT(old.presentationTransform().a, 1.0);
  EXPECT_GT(fresh.presentationCenter().y, 20);   // coming up from below
  EXPECT_LT(old.presentationCenter().y, 20);     // leaving upwards
  advance(1.5);
  EXPECT_EQ(fresh.transform(), AffineTransform());
  // The frame is 100 by 40, so its middle, where the new text must rest, is (50, 20).
  EXPECT_EQ(fresh.center(), Point(50, 20));
  EXPECT_TRUE(old.isHidden());
}

TEST_F(CyclingLabelTest, AChangeDuringATransitionLeavesOnlyTheNewestTextShowing) {
  auto label = std::make_shared<CyclingLabel>(Rect(0, 0, 100, 40));
  screen().addSubview(label);
  label->setText("1", true);
  // The waits of 0.2 and 0.1 seconds are both shorter than the default 0.5, so the next text
  // arrives while a transition is still running.
  advance(0.2);
  label->setText("2", true);
  advance(0.1);
  label->setText("3", true);
  advance(1.0);
  EXPECT_EQ(label->text(), "3");
  EXPECT_FALSE(label->currentLabel().isHidden());
  EXPECT_EQ(label->currentLabel().presentationAlpha(), 1.0);
  EXPECT_TRUE(label->otherLabel().isHidden());
}

TEST(CyclingLabel, LookSettingsReachBothInnerLabels) {
  CyclingLabel label(Rect(0, 0, 100, 40));
  label.setTextColor(Color::grayColor());
  label.setFont(Font::fontWithName("HelveticaNeue", 16));
  label.setTextAlignment(TextAlignment::Center);
  label.setNumberOfLines(0);
  // Either label may be the next to show, so a setting that reached only the current one would be
  // lost at the next change.
  for (Label* l : {&label.currentLabel(), &label.otherLabel()}) {
    EXPECT_EQ(l->textColor(), Color::grayColor());
    EXPECT_EQ(l->font().pointSize(), 16);
    EXPECT_EQ(l->textAlignment(), TextAlignment::Center);
    EXPECT_EQ(l->numberOfLines(), 0);
  }
}

}  // namespace
}  // namespace kes
