/*
 * Checks how a label measures, places, cuts and draws its text, and when it lays that text out
 * anew. Sizes are compared with the font's own line height rather than fixed numbers, so small
 * tolerances absorb rounding. Some tests ask for rectangles only, one looks for ink in a rendered
 * image, and the last counts layouts through a running total.
 */
#include <filesystem>

#include "ControlsTestSupport.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/TextLayout.h"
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
  many.setNumberOfLines(0);
  many.setLineBreakMode(LineBreakMode::WordWrap);
  // The height of 0 sets no limit: the result must still be at least three lines tall, while the
  // width of 150 does bind.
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
  label.setText(std::string(400, 'x') + " " + std::string(400, 'y'));
  // The two 400-letter words need far more than 40 points, so the rectangle must be cut to the
  // bounds and may not start above their top.
  const Rect full = label.textRectForBounds(Rect(0, 0, 200, 40), 0);
  EXPECT_LE(full.height(), 40);
  EXPECT_GE(full.y(), 0);
}

}  // namespace
}  // namespace kes

namespace kes {
namespace {

// A frame holds the lines whose glyphs fit at the font's line height; the
// empty descent under the last one may hang over (cards' 40-point names).
TEST(Label, WrappedLabelShowsTheLinesItsHeightHoldsAndCutsTheLastWithAnEllipsis) {
  struct Case { double size, height; int lines; };
  // At size 16 a height of 34 holds one line, 48 holds two and 70 holds three. The name is long
  // enough to overflow in each case, which the ellipsis check below confirms.
  const Case cases[] = {{14, 40, 2}, {14, 20, 1}, {12, 36, 2}, {16, 48, 2}, {16, 34, 1}, {16, 70, 3}};
  const std::string name = "一部名字很长很长很长的电视连续剧之后还有更长的副标题和更多的字";
  for (const Case& c : cases) {
    Label label(Rect(0, 0, 167, c.height));
    label.setFont(Font::fontWithName("HelveticaNeue", c.size));
    label.setNumberOfLines(0);
    label.setText(name);
    const double line = label.font().lineHeight();
    const Rect text = label.textRectForBounds(label.bounds(), 0);
    EXPECT_NEAR(text.height(), c.lines * line, 1.0) << c.size << " in " << c.height;
    // Line height less ascender is the part below the baseline, the only part of the last line
    // that may pass the frame; the 1 is for rounding.
    EXPECT_LE(text.height() - c.height, line - label.font().ascender() + 1) << "no more than a descent over";
    const TextLayout cut(name, label.font(), 167, LineBreakMode::WordWrap, c.lines, true);
    EXPECT_TRUE(cut.isEllipsized()) << c.size << " in " << c.height;
  }
}

TEST(Label, ASecondLineOfACardNameIsDrawnAndEndsTheText) {
  Label label(Rect(0, 0, 167, 40));
  label.setFont(Font::fontWithName("HelveticaNeue", 14));
  label.setNumberOfLines(0);
  label.setBackgroundColor(Color::whiteColor());
  label.setText("一部名字很长很长很长的电视连续剧之后还有更长的副标题");
  const Image shot = label.snapshotImage();
  // The picture is written to the build folder for looking at by eye; the checks read the image in
  // memory.
  const std::filesystem::path dir = std::filesystem::path(KES_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  shot.writePng((dir / "label-two-lines.png").string());
  // True as soon as one pixel in the rows is darker than the white background. The ranges used
  // below leave out rows 18 to 21, so that ink near the border between the lines does not count
  // for either.
  auto inkInRows = [&](int top, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < 167; ++x)
        if (shot.pixelAt(x, y).red < 0.5) return true;
    return false;
  };
  EXPECT_TRUE(inkInRows(2, 18)) << "first line";
  EXPECT_TRUE(inkInRows(22, 38)) << "second line";
  // Short names stay on one line, centred as before.
  label.setText("样片");
  EXPECT_NEAR(label.textRectForBounds(label.bounds(), 0).midY(), 20, 1);
}

TEST(Label, KeepsItsLayoutUntilTextFontOrWidthChange) {
  Label label(Rect(0, 0, 200, 40));
  label.setNumberOfLines(0);
  label.setText("下载任务添加失败，还需要12.0M空间");
  Image target = Image::blank(200, 40);
  auto layoutsForADraw = [&] {
    // The counter covers all labels, so only the difference across this one draw says what the
    // draw cost.
    const uint64_t before = TextLayout::layoutsMade();
    Canvas canvas(target);
    label.draw(canvas, label.bounds());
    return TextLayout::layoutsMade() - before;
  };
  EXPECT_LE(layoutsForADraw(), 1u);
  EXPECT_EQ(layoutsForADraw(), 0u) << "nothing changed";
  label.setTextColor(Color::redColor());
  EXPECT_EQ(layoutsForADraw(), 0u) << "a colour is not a layout";
  label.setText("另一段文字");
  EXPECT_EQ(layoutsForADraw(), 1u);
  label.setFont(Font::systemFontOfSize(12));
  EXPECT_EQ(layoutsForADraw(), 1u);
  // Narrowing from 200 to 120 can change the line breaks, so the kept layout no longer holds.
  label.setFrame(Rect(0, 0, 120, 40));
  EXPECT_EQ(layoutsForADraw(), 1u);
  label.setFrame(Rect(30, 5, 120, 40));
  EXPECT_EQ(layoutsForADraw(), 0u) << "a move keeps the width";
}

}  // namespace
}  // namespace kes
