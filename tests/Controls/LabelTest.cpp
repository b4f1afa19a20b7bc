/*
 * Checks how a label measures and places its text: sizing to the text, wrapping within a width,
 * the limit on lines and the upright centring.
 */
#include "ControlsTestSupport.h"
#include "Platform/UIKit/Label.h"

namespace kes {
namespace {

TEST(Label, SizesToItsTextOnOneLineOrWrappedWithinItsWidth) {
  const Font font = Font::fontWithName("HelveticaNeue", 18);
  Label one(Rect(63, 13, 10, 10));
  one.setFont(font);
  one.setText("下载管理");
  one.sizeToFit();
  EXPECT_EQ(one.frame().origin, Point(63, 13));
  EXPECT_EQ(one.frame().size, font.sizeWithText("下载管理"));

  const std::string long_ = "如果您喜欢岚舟，去AppStore给一个好评吧! 如果您喜欢岚舟，去AppStore给一个好评吧!";
  Label many(Rect(0, 0, 150, 10));
  many.setFont(font);
  many.setText(long_);
  // Zero lines means no limit, so the height may grow to three lines or more; the limit of 2 below
  // caps it.
  many.setNumberOfLines(0);
  many.setLineBreakMode(LineBreakMode::WordWrap);
  const Size wrapped = many.sizeThatFits(Size(150, 0));
  EXPECT_LE(wrapped.width, 150);
  EXPECT_GE(wrapped.height, 3 * font.lineHeight() - 1);

  many.setNumberOfLines(2);
  EXPECT_NEAR(many.sizeThatFits(Size(150, 0)).height, 2 * font.lineHeight(), 2);
}

TEST(Label, TextStandsInTheMiddleOfItsHeightAndNoMoreLinesThanFit) {
  Label label(Rect(0, 0, 200, 100));
  label.setFont(Font::systemFontOfSize(16));
  label.setText("一行");
  const Rect r = label.textRectForBounds(label.bounds(), 1);
  EXPECT_NEAR(r.midY(), 50, 1);

  label.setNumberOfLines(0);
  // Two words of 400 letters need far more than 40 points of height at this width, so the
  // rectangle must be held to the bounds.
  label.setText(std::string(400, 'x') + " " + std::string(400, 'y'));
  const Rect full = label.textRectForBounds(Rect(0, 0, 200, 40), 0);
  EXPECT_LE(full.height(), 40);
  EXPECT_GE(full.y(), 0);
}

}  // namespace
}  // namespace kes
