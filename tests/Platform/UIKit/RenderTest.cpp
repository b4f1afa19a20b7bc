/*
 * Draws small view trees off screen and checks single pixels of the result: transforms, borders,
 * text, alpha, clipping, snapshots and running animations. Each view is placed so that a chosen
 * point is covered only if the feature works, and the places do not overlap. Text is judged by
 * counting dark pixels, since exact glyph shapes depend on the font.
 */
#include <filesystem>

#include "Platform/Graphics/Canvas.h"
#include "UIKitTestSupport.h"

namespace kes {
namespace {

class TextView : public View {
 public:
  TextView(const Rect& frame, std::string text) : View(frame), text_(std::move(text)) {}
  void draw(Canvas& canvas, const Rect& rect) override {
    canvas.drawText(text_, rect, Font::fontWithName("HelveticaNeue", 25), Color::blackColor(), TextAlignment::Center);
  }

 private:
  std::string text_;
};

// The lower bounds are cut to whole pixels and the upper ones are exclusive. Only the red part is
// tested, so a pure blue pixel also counts as dark: the areas must stay clear of the card's blue
// border.
int darkPixels(const Image& image, const Rect& area) {
  int dark = 0;
  for (int y = static_cast<int>(area.minY()); y < area.maxY(); ++y)
    for (int x = static_cast<int>(area.minX()); x < area.maxX(); ++x)
      if (image.pixelAt(x, y).red < 0.4) ++dark;
  return dark;
}

using RenderTest = testing::WindowTest;

bool isRed(Color c) { return c.red > 0.9 && c.green < 0.1 && c.blue < 0.1; }

TEST_F(RenderTest, DrawsTreeWithChineseTextAndATurnedSubview) {
  screen().setBackgroundColor(Color::colorWithWhite(0.8, 1));
  auto box = std::make_shared<View>(Rect(100, 100, 200, 100));
  box->setBackgroundColor(Color::redColor());
  // The box turns about its centre (200, 150), so its 200 by 100 points become 100 wide and 200
  // high.
  box->setTransform(AffineTransform::makeRotation(1.5707964));   // now x 150..250, y 50..250
  screen().addSubview(box);

  auto card = std::make_shared<View>(Rect(400, 300, 400, 100));
  card->setBackgroundColor(Color::whiteColor());
  card->layer().setBorderWidth(2);
  card->layer().setBorderColor(Color::blueColor());
  card->addSubview(std::make_shared<TextView>(Rect(0, 20, 400, 60), "网络不可用，请检查网络连接"));
  screen().addSubview(card);

  auto faded = std::make_shared<View>(Rect(0, 600, 100, 100));
  faded->setBackgroundColor(Color::blackColor());
  faded->setAlpha(0.5);
  screen().addSubview(faded);

  // The clip ends at x 750 while its child reaches to 900. Of the two points checked below, 725
  // lies inside both and 775 only in the child.
  auto clipped = std::make_shared<View>(Rect(700, 600, 50, 50));
  clipped->setClipsToBounds(true);
  auto spill = std::make_shared<View>(Rect(0, 0, 200, 50));
  spill->setBackgroundColor(Color::redColor());
  clipped->addSubview(spill);
  screen().addSubview(clipped);

  const Image shot = window->renderScreen();
  const auto out = std::filesystem::path(KES_BINARY_DIR) / "tests" / "Platform" / "UIKit" / "render-tree.png";
  EXPECT_TRUE(shot.writePng(out.string())) << out;

  // Stops the test on a wrong size, as the pixel positions below count on one pixel a point.
  ASSERT_EQ(shot.size(), Size(1024, 768));
  EXPECT_NEAR(shot.pixelAt(5, 5).red, 0.8, 0.01);
  EXPECT_TRUE(isRed(shot.pixelAt(200, 60)));    // only inside the turned box
  EXPECT_FALSE(isRed(shot.pixelAt(110, 140)));  // only inside the unturned one
  EXPECT_TRUE(isRed(shot.pixelAt(240, 240)));
  // The card's left edge at half height: the 2-point border lies inside the frame, from x 400 to
  // 402.
  const Color border = shot.pixelAt(400, 350);
  EXPECT_GT(border.blue, 0.9);
  EXPECT_LT(border.red, 0.1);
  EXPECT_GT(darkPixels(shot, Rect(420, 320, 360, 60)), 300);   // the text is there
  // Rows 305 to 316 lie below the top border and above the text view, which starts at 320.
  EXPECT_EQ(darkPixels(shot, Rect(405, 305, 390, 12)), 0);     // and only on its lines
  EXPECT_NEAR(shot.pixelAt(50, 650).red, 0.4, 0.02);           // half black over 0.8 grey
  EXPECT_TRUE(isRed(shot.pixelAt(725, 625)));
  EXPECT_FALSE(isRed(shot.pixelAt(775, 625)));                 // clipped away
}

TEST_F(RenderTest, SnapshotOfAViewIgnoresItsPlaceAndShowsItsSubtree) {
  auto card = std::make_shared<View>(Rect(300, 200, 40, 30));
  card->setBackgroundColor(Color::whiteColor());
  auto mark = std::make_shared<View>(Rect(30, 20, 10, 10));
  mark->setBackgroundColor(Color::redColor());
  card->addSubview(mark);
  screen().addSubview(card);
  const Image snap = card->snapshotImage();
  EXPECT_EQ(snap.size(), Size(40, 30));
  // Positions count from the card's own corner, not the screen's: the mark covers 30 to 40 across
  // and 20 to 30 down.
  EXPECT_TRUE(isRed(snap.pixelAt(35, 25)));
  EXPECT_GT(snap.pixelAt(5, 5).green, 0.9);
}

TEST_F(RenderTest, ScreenShowsAnimationsWhereTheyStandNow) {
  auto panel = std::make_shared<View>(Rect(1024, 0, 248, 768));
  panel->setBackgroundColor(Color::redColor());
  screen().addSubview(panel);
  // The frame set in the block is the end value at once; only the presentation travels the 248
  // points from 1024 to 776.
  View::animate(0.4, 0, AnimationOptionCurveLinear, [&] { panel->setFrame(Rect(776, 0, 248, 768)); });
  RunLoop::main().advance(0.2);
  const Image mid = window->renderScreen();
  // Halfway through a linear move the left edge is at 1024 - 124 = 900. Drawing the end frame
  // would turn 880 red, and drawing the start frame would leave 910 bare.
  EXPECT_TRUE(isRed(mid.pixelAt(910, 300)));
  EXPECT_FALSE(isRed(mid.pixelAt(880, 300)));
}

}  // namespace
}  // namespace kes
