/*
 * Checks how a Button picks its look for a state, lays out picture and title, reacts to a finger
 * and draws when disabled. Lookups and frames are tested on a bare Button, while presses and
 * dimming go through a real window and are read back as pixels. A render shows the state of that
 * moment, so shots are taken between the steps that change it.
 */
#include <cmath>

#include "ControlsTestSupport.h"
#include "Platform/UIKit/Button.h"

namespace kes {
namespace {

using ButtonTest = testing::ControlsTest;

TEST(Button, AStateWithoutItsOwnLookUsesTheNearestOne) {
  Button b;
  b.setTitle("normal", ControlStateNormal);
  b.setTitle("pressed", ControlStateHighlighted);
  b.setTitle("chosen", ControlStateSelected);
  // Disabled gets a colour but no title, so the two must be looked up independently.
  b.setTitleColor(Color::redColor(), ControlStateDisabled);
  struct Case {
    unsigned state;
    const char* title;
    Color color;
  };
  // Selected wins over highlighted when both are set. Disabled with selected mixes two sources:
  // the title "chosen" from selected, the red from disabled.
  const Case cases[] = {
      {ControlStateNormal, "normal", Color::whiteColor()},
      {ControlStateHighlighted, "pressed", Color::whiteColor()},
      {ControlStateSelected | ControlStateHighlighted, "chosen", Color::whiteColor()},
      {ControlStateDisabled, "normal", Color::redColor()},
      {ControlStateDisabled | ControlStateSelected, "chosen", Color::redColor()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(b.titleForState(c.state), c.title) << c.state;
    EXPECT_EQ(b.titleColorForState(c.state), c.color) << c.state;
  }
  b.setSelected(true);
  EXPECT_EQ(b.titleLabel().text(), "chosen");   // the label follows the state at once
}

TEST(Button, PictureAndTitleSitSideBySideByTheAlignmentAndInsets) {
  Button b(Rect(0, 0, 200, 40));
  b.setImage(Image::blank(20, 20, Color::blueColor()), ControlStateNormal);
  b.setTitle("标题", ControlStateNormal);
  const double titleWidth = b.titleLabel().font().sizeWithText("标题").width;
  b.layoutIfNeeded();
  // Picture and title are centred as one group: with a title 36 wide the group is 56, so the
  // picture starts at 100 - 28 = 72.
  EXPECT_NEAR(b.imageView().frame().x(), std::floor(100 - (20 + titleWidth) / 2), 0.5);
  EXPECT_EQ(b.titleLabel().frame().x(), b.imageView().frame().maxX());
  // Centred in height: (40 - 20) / 2.
  EXPECT_EQ(b.imageView().frame().y(), 10);

  b.setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
  b.setContentEdgeInsets(EdgeInsets(0, 12, 0, 0));
  b.setTitleEdgeInsets(EdgeInsets(0, 5, 0, 0));
  b.layoutIfNeeded();
  EXPECT_EQ(b.imageView().frame().x(), 12);
  // The content inset moves both parts, the title inset the title alone: the picture covers 12 to
  // 32, and the title starts 5 further on, at 37.
  EXPECT_EQ(b.titleLabel().frame().x(), 12 + 5 + 20);
}

TEST_F(ButtonTest, ThePressedLookShowsWhileTheFingerIsDownAndDisabledButtonsLetTapsThrough) {
  auto behind = std::make_shared<Button>(Rect(0, 0, 1024, 768));
  int behindTaps = 0, taps = 0;
  behind->addTarget(ControlEventTouchUpInside, [&](Control&) { ++behindTaps; });
  auto b = std::make_shared<Button>(Rect(100, 100, 80, 40));
  b->setBackgroundImage(Image::blank(10, 10, Color::blueColor()).stretchableImageWithLeftCapWidth(4, 4),
                        ControlStateNormal);
  b->setBackgroundImage(Image::blank(10, 10, Color::redColor()), ControlStateHighlighted);
  b->addTarget(ControlEventTouchUpInside, [&](Control&) { ++taps; });
  // Added first, so it lies under the small button and can catch only what that lets through.
  screen().addSubview(behind);
  screen().addSubview(b);

  EXPECT_EQ(window->renderScreen().pixelAt(140, 120), Color::blueColor());
  const int id = window->touchDown({140, 120});
  EXPECT_EQ(window->renderScreen().pixelAt(140, 120), Color::redColor());
  window->touchUp(id, {140, 120});
  EXPECT_EQ(taps, 1);

  b->setEnabled(false);
  tap({140, 120});
  EXPECT_EQ(taps, 1);
  // One, not two: the earlier tap on the enabled button did not reach this one.
  EXPECT_EQ(behindTaps, 1);
}

// A disabled button reads as off: its background, picture and title draw
// dimmed over what lies behind, unless it has a disabled look of its own.
TEST_F(ButtonTest, ADisabledButtonDrawsDimmedUnlessItHasItsOwnDisabledLook) {
  screen().setBackgroundColor(Color::whiteColor());
  // Both buttons come out alike except for x, so (105, 105) and (305, 105) are the same spot in
  // each, near a corner and clear of the centred title.
  auto make = [&](double x) {
    auto b = std::make_shared<Button>(Rect(x, 100, 80, 40));
    b->setBackgroundImage(Image::blank(10, 10, Color::blueColor()), ControlStateNormal);
    b->setTitle("编辑", ControlStateNormal);
    screen().addSubview(b);
    return b;
  };
  auto plain = make(100);
  auto ownLook = make(300);
  ownLook->setBackgroundImage(Image::blank(10, 10, Color::redColor()), ControlStateDisabled);
  const Color enabled = window->renderScreen().pixelAt(105, 105);
  EXPECT_EQ(enabled, Color::blueColor());

  plain->setEnabled(false);
  ownLook->setEnabled(false);
  const Image shot = window->renderScreen();
  const Color dimmed = shot.pixelAt(105, 105);
  // Blue has no red of its own, so red here comes from the white behind. At half opacity the mix
  // would be (0.5, 0.5, 1): red rises while blue stays full.
  EXPECT_GT(dimmed.red, 0.4) << "the white behind shows through";
  EXPECT_GT(dimmed.blue, 0.9);
  EXPECT_LT(plain->titleLabel().textColor().alpha, 0.5) << "the title too";
  EXPECT_EQ(shot.pixelAt(305, 105), Color::redColor()) << "its own disabled look, undimmed";
  // A disabled background alone is enough to keep the title undimmed as well.
  EXPECT_EQ(ownLook->titleLabel().textColor().alpha, 1.0);

  plain->setEnabled(true);
  EXPECT_EQ(window->renderScreen().pixelAt(105, 105), Color::blueColor());
  EXPECT_EQ(plain->titleLabel().textColor().alpha, 1.0);
}

}  // namespace
}  // namespace kes
