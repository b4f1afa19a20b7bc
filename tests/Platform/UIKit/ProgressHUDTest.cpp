/*
 * Checks a progress panel's life from show to hide, its delayed hides, its layout and its
 * background. The delegate's counter tells when a hide is really over, since the panel stays
 * unhidden during the fade. Delayed hides run on the main loop even when another thread asks for
 * them, so the tests post from a worker, join it and then advance the clock.
 */
#include <filesystem>
#include <thread>

#include "ControlsTestSupport.h"
#include "Platform/Foundation/AppFolders.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/ProgressHUD.h"

namespace kes {
namespace {

struct HiddenCounter : ProgressHUDDelegate {
  int hidden = 0;
  void hudWasHidden(ProgressHUD&) override { ++hidden; }
};

class ProgressHUDTest : public testing::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    hud = std::make_shared<ProgressHUD>(Rect(400, 300, 224, 124));
    hud->delegate = counter;
    screen().addSubview(hud);
  }
  std::shared_ptr<ProgressHUD> hud;
  std::shared_ptr<HiddenCounter> counter = std::make_shared<HiddenCounter>();
};

TEST_F(ProgressHUDTest, TheDelegateHearsOnceWhenTheFadeOutIsOver) {
  hud->show(true);
  EXPECT_FALSE(hud->isHidden());
  hud->hide(true);
  hud->hide(true);   // a second hide while fading changes nothing
  // Just short of the fade's end, where neither the hidden flag nor the delegate call may have
  // come yet; the next 0.01 brings both.
  advance(ProgressHUD::kFadeSeconds - 0.01);
  EXPECT_EQ(counter->hidden, 0);
  EXPECT_FALSE(hud->isHidden());
  advance(0.01);
  EXPECT_EQ(counter->hidden, 1);
  EXPECT_TRUE(hud->isHidden());

  // A show during the fade-out keeps the panel up and tells nobody.
  hud->show(true);
  advance(1);
  hud->hide(true);
  advance(0.1);
  // The fade-out is cut off after 0.1 seconds. The full second that follows outlasts it, so a
  // count still at 1 shows that its ending was dropped.
  hud->show(true);
  advance(1);
  EXPECT_EQ(counter->hidden, 1);
  EXPECT_FALSE(hud->isHidden());
  EXPECT_DOUBLE_EQ(hud->presentationAlpha(), 1.0);

  // Without animation the delegate is told within the call itself, with no time advanced.
  hud->hide(false);
  EXPECT_EQ(counter->hidden, 2);
  EXPECT_TRUE(hud->isHidden());
}

TEST_F(ProgressHUDTest, HidingEarlyCancelsThePendingDelayedHide) {
  hud->show(true);
  hud->hide(true, 2.0);
  advance(0.5);
  hud->hide(true);   // hidden early, as a prompt hidden by its owner is
  advance(ProgressHUD::kFadeSeconds);
  ASSERT_EQ(counter->hidden, 1);
  EXPECT_FALSE(hud->hasPendingAutoHide());

  // The next prompt gets its whole time: the old timer (due at 2.0) is gone.
  hud->show(true);
  hud->hide(true, 2.0);
  // The old timer was due 2.0 after the first show. The time is now 0.5 plus the fade plus 1.5,
  // just past that, while the new hide still has 0.5 to go.
  advance(1.5);   // now 2.3
  EXPECT_TRUE(hud->isShowing());
  advance(0.5 + ProgressHUD::kFadeSeconds);
  EXPECT_EQ(counter->hidden, 2);
}

TEST_F(ProgressHUDTest, ADelayedHideAskedOnAnotherThreadRunsOnTheMainLoopAndCanBeCancelled) {
  hud->show(false);
  // Joining at once ensures the request is posted before the next line, while the main loop has
  // not yet had a turn to take it up.
  std::thread([this] { hud->hide(true, 2.0); }).join();
  EXPECT_FALSE(hud->hasPendingAutoHide());   // posted, not yet scheduled
  advance(1.9);
  EXPECT_TRUE(hud->isShowing());
  advance(0.1 + ProgressHUD::kFadeSeconds);
  EXPECT_EQ(counter->hidden, 1);

  hud->show(false);
  hud->hide(true, 2.0);
  std::thread([this] { hud->cancelAutoHideEvent(); }).join();
  // Well past the 2.0 delay, so a cancel that got lost on its way from the worker would show as a
  // hidden panel.
  advance(5);
  EXPECT_TRUE(hud->isShowing());
  EXPECT_EQ(counter->hidden, 1);

  // Asked and cancelled on the worker before the main loop ran either.
  std::thread([this] {
    // Both calls wait for the main loop and must keep their order: a cancel handled before its
    // hide would find nothing to cancel, and the panel would go after a second.
    hud->hide(true, 1.0);
    hud->cancelAutoHideEvent();
  }).join();
  advance(5);
  EXPECT_TRUE(hud->isShowing());
}

TEST_F(ProgressHUDTest, TextBreaksIntoLinesWithinTheMargins) {
  hud->setFrame(Rect(400, 300, 223, 123));
  hud->setMode(ProgressHUDMode::TextOnly);
  hud->setMargin(12);
  hud->setLabelFont(Font::systemFontOfSize(16));
  hud->setLabelText("下载任务添加失败，\n还需要0.0M空间");
  const Rect label = hud->labelFrame();
  EXPECT_EQ(label.x(), 12);
  // A margin of 12 on both sides leaves 223 - 24 = 199 points for the text.
  EXPECT_EQ(label.width(), 223 - 24);
  EXPECT_GE(label.height(), 2 * Font::systemFontOfSize(16).lineHeight() - 1);
  EXPECT_NEAR(label.midY(), 123 / 2.0, 1);

  // A spinner sits above its text; a picture takes the spinner's place.
  hud->setMode(ProgressHUDMode::Spinner);
  hud->setLabelText("正在缓冲...");
  EXPECT_LE(hud->indicatorFrame().maxY(), hud->labelFrame().y());
  auto picture = std::make_shared<ImageView>(Image::blank(40, 30, Color::greenColor()));
  hud->setCustomView(picture);
  hud->setMode(ProgressHUDMode::CustomView);
  hud->show(false);
  // The picture's frame is set by the layout pass, so it has to run before the frames are read.
  screen().layoutIfNeeded();
  EXPECT_EQ(picture->frame().size, Size(40, 30));
  EXPECT_LE(picture->frame().maxY(), hud->labelFrame().y());
}

TEST_F(ProgressHUDTest, FillsItsAreaWithThePackagePictureOrADarkBox) {
  namespace fs = std::filesystem;
  // The resource folder is shared by the whole process, so it is kept here and put back after the
  // last render.
  const std::string before = AppFolders::resources();
  const fs::path base = fs::path(KES_BINARY_DIR) / "controls-test-resources";
  fs::create_directories(base / "empty");
  fs::create_directories(base / "with");
  Image::blank(60, 60, Color::orangeColor()).writePng((base / "with" / "promptBg.png").string());
  hud->setMode(ProgressHUDMode::TextOnly);
  hud->show(false);

  AppFolders::setResources((base / "empty").string());
  Image shot = window->renderScreen();
  // The panel starts at (400, 300). This point lies 5 points in, on the box itself, while (401,
  // 301) falls outside its rounded corner.
  const Color dark = shot.pixelAt(405, 305);
  EXPECT_LT(dark.red, 0.25);
  EXPECT_EQ(shot.pixelAt(401, 301), Color::blackColor());   // the box's rounded corner lets the screen through

  AppFolders::setResources((base / "with").string());
  shot = window->renderScreen();
  AppFolders::setResources(before);
  const Color filled = shot.pixelAt(401, 301);
  EXPECT_GT(filled.red, 0.9);
  EXPECT_NEAR(filled.green, 0.5, 0.05);
  // This is 210 by 110 points into the panel, beyond what the 60 by 60 picture would cover at its
  // own size.
  EXPECT_EQ(shot.pixelAt(610, 410).red, filled.red);   // the whole area, stretched
}

}  // namespace
}  // namespace kes
