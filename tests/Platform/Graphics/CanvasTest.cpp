// The canvas and the life of the picture it draws into: the picture may be
// copied, moved, returned or dropped while a canvas still draws into it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ScaledImageCache.h"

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
  // Both are declared outside the block so that they are read after the canvas and the original
  // are gone.
  Image copy;
  Image moved;
  {
    auto original = std::make_unique<Image>(Image::blank(4, 4));
    Canvas canvas(*original);
    canvas.fillRect(Rect(0, 0, 4, 4), Color::blueColor());
    // The canvas is still drawing at this point, so the copy needs pixels of its own: it keeps the
    // blue, and the red that follows must not reach it.
    copy = *original;
    canvas.fillRect(Rect(0, 0, 2, 2), Color::redColor());
    // The move hands over the very pixels the canvas draws into. The last fill, made after the
    // original is destroyed, therefore shows up in moved at (3, 3).
    moved = std::move(*original);
    original.reset();   // the canvas keeps drawing into the pixels it was given
    canvas.fillRect(Rect(2, 2, 2, 2), Color::redColor());
    EXPECT_EQ(canvas.size(), Size(4, 4));
  }
  EXPECT_TRUE(isBlue(copy.pixelAt(0, 0))) << "drawn after the copy was made";
  EXPECT_TRUE(isBlue(copy.pixelAt(3, 3)));
  EXPECT_TRUE(isRed(moved.pixelAt(0, 0)));
  EXPECT_TRUE(isRed(moved.pixelAt(3, 3)));
  // The red squares cover x and y from 0 to 1 and from 2 to 3, so (3, 0) lies in neither and keeps
  // the first blue.
  EXPECT_TRUE(isBlue(moved.pixelAt(3, 0)));
  EXPECT_FALSE(copy.sharesPixelsWith(moved));
}

TEST(Canvas, CopiesAfterTheCanvasIsGoneShareAgain) {
  // The inner block ends the canvas before the copy is taken. With nobody drawing any more, no
  // snapshot is needed and both pictures can use the same pixels.
  Image image = Image::blank(2, 2);
  { Canvas canvas(image); canvas.clear(Color::redColor()); }
  const Image copy = image;
  EXPECT_TRUE(copy.sharesPixelsWith(image));
}

TEST(Canvas, NullPictureGivesACanvasThatDrawsNowhere) {
  // Drawing on a null picture has to be harmless, and it must not turn the null picture into a
  // real one.
  Image none;
  {
    Canvas canvas(none);
    EXPECT_EQ(canvas.size(), Size(0, 0));
    canvas.fillRect(Rect(0, 0, 10, 10), Color::redColor());
    canvas.drawText("无", Rect(0, 0, 10, 10), Font::systemFontOfSize(9), Color::blackColor());
  }
  EXPECT_TRUE(none.isNull());
}

// Four quadrants, red, blue, green and white, of a 400 x 300 picture.
Image quadrants() {
  Image picture = Image::blank(400, 300);
  Canvas canvas(picture);
  canvas.fillRect(Rect(0, 0, 200, 150), Color::redColor());
  canvas.fillRect(Rect(200, 0, 200, 150), Color::blueColor());
  canvas.fillRect(Rect(0, 150, 200, 150), Color::greenColor());
  canvas.fillRect(Rect(200, 150, 200, 150), Color::whiteColor());
  return picture;
}

// One surface can have several scaled copies, so the key holds the size together with the caps.
// Two pictures that differ only in their caps get different keys.
ScaledImageCache::Key keyOf(const Image& image, int w, int h) { return {w, h, image.hasCaps(), image.capInsets()}; }

bool hasCopy(const Image& image, int w, int h) {
  _cairo_surface* copy = ScaledImageCache::find(image.surface(), keyOf(image, w, h));
  if (copy) Image::adoptSurface(copy);   // drops the reference find gave
  // Only the pointer's value is compared here; the reference is already given back, so the surface
  // must not be touched through it any more.
  return copy != nullptr;
}

// The first draw leaves a scaled copy in the cache and the second, with the same rect, can use it.
// Both targets must then hold exactly equal colours, not merely close ones.
TEST(Canvas, APictureIsScaledOnceForTheSizeItIsShownAtAndDrawnTheSame) {
  const Image picture = quadrants();
  Image first = Image::blank(120, 100), second = Image::blank(120, 100);
  { Canvas canvas(first); canvas.drawImage(picture, Rect(10, 10, 100, 75)); }
  EXPECT_TRUE(hasCopy(picture, 100, 75));
  { Canvas canvas(second); canvas.drawImage(picture, Rect(10, 10, 100, 75)); }
  // The rect spans x from 10 to 110 and y from 10 to 85, so its quadrants meet at (60, 47.5). The
  // first four points fall one into each quadrant and (5, 5) lies outside.
  for (const Point p : {Point(20, 20), Point(90, 20), Point(20, 70), Point(90, 70), Point(5, 5)}) {
    EXPECT_EQ(first.pixelAt(int(p.x), int(p.y)), second.pixelAt(int(p.x), int(p.y))) << p.x << "," << p.y;
  }
  EXPECT_TRUE(isRed(second.pixelAt(20, 20)));
  EXPECT_TRUE(isBlue(second.pixelAt(100, 20)));
  EXPECT_EQ(second.pixelAt(5, 5).alpha, 0) << "nothing outside the rect";

  // A quarter turn keeps the copy; a zoom between whole sizes does not make one.
  Image turned = Image::blank(120, 120);
  {
    Canvas canvas(turned);
    canvas.translate(110, 0);
    // acos(0) is pi/2. With the move by 110, a point (x, y) lands at (110 - y, x), so the rect
    // covers x from 25 to 100 and y from 10 to 110 and stays within the target.
    canvas.rotate(std::acos(0.0));
    canvas.drawImage(picture, Rect(10, 10, 100, 75));
    canvas.scale(1.5, 1.5);
    canvas.drawImage(picture, Rect(0, 0, 60, 40));
  }
  EXPECT_FALSE(hasCopy(picture, 60, 40));
}

TEST(Canvas, DrawingIntoAPictureDropsItsScaledCopies) {
  Image picture = quadrants();
  Image target = Image::blank(100, 75);
  { Canvas canvas(target); canvas.drawImage(picture, Rect(0, 0, 100, 75)); }
  // The copy has to exist first, or its absence further down would prove nothing.
  ASSERT_TRUE(hasCopy(picture, 100, 75));
  { Canvas canvas(picture); canvas.fillRect(Rect(0, 0, 400, 300), Color::greenColor()); }
  EXPECT_FALSE(hasCopy(picture, 100, 75));
  { Canvas canvas(target); canvas.drawImage(picture, Rect(0, 0, 100, 75)); }
  // This point lies in the quadrant that was red on the first draw, so a copy kept by mistake
  // would show as red here.
  EXPECT_GT(target.pixelAt(10, 10).green, 0.9) << "the new pixels, not a stale copy";
  EXPECT_LT(target.pixelAt(10, 10).red, 0.1);
}

TEST(Canvas, WhileAnimatingAPictureChangingSizeFillsNoCopies) {
  const Image picture = quadrants();
  Image target = Image::blank(200, 200);
  Canvas canvas(target);
  canvas.drawImage(picture, Rect(0, 0, 100, 75));
  canvas.setAnimating(true);
  // Nine widths, 101 to 109, stand for the frames of an animation. Each is drawn without leaving a
  // copy, and the one made at 100 before the animation is still there afterwards.
  for (int w = 101; w < 110; ++w) canvas.drawImage(picture, Rect(0, 0, w, 75));
  EXPECT_TRUE(hasCopy(picture, 100, 75)) << "the size at rest stays";
  EXPECT_FALSE(hasCopy(picture, 109, 75));
  // The last draw is 109 wide, so its halves meet at 54.5 and x = 100 lies in the blue one:
  // drawing without a copy still reaches the target.
  EXPECT_TRUE(isBlue(target.pixelAt(100, 10)));
  // Stretchable pictures keep a copy per size and caps.
  const Image capped = picture.stretchableImageWithLeftCapWidth(20, 20);
  // Copies are made again once the animation is off. The one drawn below is found under the key
  // with caps, while the plain picture has none of that size.
  canvas.setAnimating(false);
  canvas.drawImage(capped, Rect(0, 100, 150, 90));
  EXPECT_TRUE(hasCopy(capped, 150, 90));
  EXPECT_FALSE(hasCopy(picture, 150, 90));
}

}  // namespace
}  // namespace kes
