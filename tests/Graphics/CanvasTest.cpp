// The canvas and the life of the picture it draws into: the picture may be
// copied, moved, returned or dropped while a canvas still draws into it.
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Image.h"

namespace kes {
namespace {

bool isRed(Color c) { return c.red > 0.9 && c.green < 0.1 && c.blue < 0.1 && c.alpha > 0.9; }
bool isBlue(Color c) { return c.blue > 0.9 && c.red < 0.1 && c.green < 0.1 && c.alpha > 0.9; }

// Two named results keep the compiler from building the result in place:
// the picture leaves by a move while the canvas is still alive.
Image drawnAndReturned(bool wantDrawn) {
  Image drawn = Image::blank(4, 4);
  Image other = Image::blank(2, 2);
  Canvas canvas(drawn);
  canvas.fillRect(Rect(0, 0, 4, 4), Color::redColor());
  if (wantDrawn) return drawn;
  return other;
}

TEST(Canvas, PictureReturnedWhileItsCanvasLivesKeepsItsPixels) {
  const Image image = drawnAndReturned(true);
  ASSERT_TRUE(image);
  EXPECT_EQ(image.size(), Size(4, 4));
  EXPECT_TRUE(isRed(image.pixelAt(2, 2)));
  EXPECT_EQ(drawnAndReturned(false).size(), Size(2, 2));
}

TEST(Canvas, CopyMadeWhileDrawingIsASnapshotAndOutlivesTheOriginal) {
  Image copy;
  Image moved;
  {
    auto original = std::make_unique<Image>(Image::blank(4, 4));
    Canvas canvas(*original);
    canvas.fillRect(Rect(0, 0, 4, 4), Color::blueColor());
    copy = *original;
    canvas.fillRect(Rect(0, 0, 2, 2), Color::redColor());
    moved = std::move(*original);
    original.reset();   // the canvas keeps drawing into the pixels it was given
    canvas.fillRect(Rect(2, 2, 2, 2), Color::redColor());
    EXPECT_EQ(canvas.size(), Size(4, 4));
  }
  EXPECT_TRUE(isBlue(copy.pixelAt(0, 0))) << "drawn after the copy was made";
  EXPECT_TRUE(isBlue(copy.pixelAt(3, 3)));
  EXPECT_TRUE(isRed(moved.pixelAt(0, 0)));
  EXPECT_TRUE(isRed(moved.pixelAt(3, 3)));
  EXPECT_TRUE(isBlue(moved.pixelAt(3, 0)));
  EXPECT_FALSE(copy.sharesPixelsWith(moved));
}

TEST(Canvas, CopiesAfterTheCanvasIsGoneShareAgain) {
  Image image = Image::blank(2, 2);
  { Canvas canvas(image); canvas.clear(Color::redColor()); }
  const Image copy = image;
  EXPECT_TRUE(copy.sharesPixelsWith(image));
}

TEST(Canvas, NullPictureGivesACanvasThatDrawsNowhere) {
  Image none;
  {
    Canvas canvas(none);
    EXPECT_EQ(canvas.size(), Size(0, 0));
    canvas.fillRect(Rect(0, 0, 10, 10), Color::redColor());
    canvas.drawText("无", Rect(0, 0, 10, 10), Font::systemFontOfSize(9), Color::blackColor());
  }
  EXPECT_TRUE(none.isNull());
}

}  // namespace
}  // namespace kes
