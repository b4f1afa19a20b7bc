/*
 * Checks fonts by measuring text: names map to regular or bold faces, and text is wrapped,
 * truncated and counted in lines at a given width. Sizes of non-empty text are bounded or compared
 * with one another, not matched exactly.
 */
#include <gtest/gtest.h>

#include "Platform/Graphics/Font.h"

namespace kes {
namespace {

TEST(Font, NamesMapToFacesThatCoverChinese) {
  EXPECT_FALSE(Font::fontWithName("HelveticaNeue", 16).isBold());
  EXPECT_TRUE(Font::fontWithName("HelveticaNeue-Bold", 18).isBold());
  EXPECT_TRUE(Font::boldSystemFontOfSize(15).isBold());
  const Font f = Font::fontWithName("HelveticaNeue", 16);
  const Size chinese = f.sizeWithText("网络不可用，请检查后重试");
  // Twelve full-width characters of about one em each.
  EXPECT_NEAR(chinese.width, 12 * 16, 16);
  EXPECT_GE(chinese.height, 16);
  EXPECT_EQ(f.sizeWithText(""), Size(0, 0));
  EXPECT_GT(Font::fontWithName("HelveticaNeue-Bold", 16).sizeWithText("Wi-fi").width, f.sizeWithText("Wi-fi").width);
}

TEST(Font, WrapsTruncatesAndCountsLines) {
  const Font f = Font::systemFontOfSize(16);
  const std::string text = "下载任务添加失败，还需要12.0M空间 and some more words to wrap";
  const double one = f.sizeWithText(text).width;
  // The height of 0 sets no limit, so the text may take as many lines as the width of 150
  // requires.
  const Size wrapped = f.sizeWithText(text, {150, 0}, LineBreakMode::WordWrap);
  EXPECT_LE(wrapped.width, 150);
  EXPECT_GE(f.lineCount(text, 150), 3);
  // The tolerance grows with the text, 2 for each line: three lines may differ by 6.
  EXPECT_NEAR(wrapped.height, f.lineCount(text, 150) * f.lineHeight(), f.lineCount(text, 150) * 2.0);
  const Size tail = f.sizeWithText(text, {150, 0}, LineBreakMode::TailTruncation);
  EXPECT_LE(tail.width, 150);
  EXPECT_LT(tail.height, wrapped.height);
  const Size twoLines = f.sizeWithText(text, {150, 0}, LineBreakMode::WordWrap, 2);
  EXPECT_LT(twoLines.height, wrapped.height);
  EXPECT_EQ(f.lineCount(text, one + 10), 1);
  // The width of 1000 leaves ample room, so the second line comes from the newline alone.
  EXPECT_EQ(f.lineCount("即将为您播放\n第2集", 1000), 2);
  EXPECT_GT(f.sizeWithText(std::string("bad \xff\xfe bytes")).width, 0);   // repaired, not dropped
}

}  // namespace
}  // namespace kes
