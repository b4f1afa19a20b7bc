// The bar's texts and states, the volume control's mute rules and the
// indicator panel's prompts.
#include "Classes/UI/Player/MediaVolumeController.h"
#include "Classes/UI/Player/MediaVolumeView.h"
#include "Classes/UI/Player/PlayerBarController.h"
#include "Classes/UI/Player/PlayerIndicatorView.h"
#include "PlayerTestSupport.h"

namespace playertest {
namespace {

// These tests work on the parts of the player's screen without starting a film. The first needs no
// window and checks a pure text function; the others use the PlayerTest fixture for its window,
// its main loop and a freshly reset system volume. A change of level runs both ways, from the
// control to the system and back, and drain lets the queued part of it arrive before a test looks.
// The indicator test steps the virtual clock to let a timed prompt run out.
TEST(PlayerBarTexts, TimesShowWholeHoursMinutesAndSeconds) {
  struct Case { double seconds; const char* text; };
  // 3725.9 s is 1 h, 2 min and 5.9 s, and the fraction is cut, so 59.99 stays at 59 and does not
  // become a minute. Negative and NaN times show zero. 360000 s is 100 hours, and the hours simply
  // grow to three digits.
  const Case cases[] = {{3725.9, "01:02:05"}, {59.99, "00:00:59"}, {0, "00:00:00"},
                        {-4, "00:00:00"}, {std::nan(""), "00:00:00"}, {360000, "100:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(PlayerBarController::clockText(c.seconds), c.text) << c.seconds;
}

TEST_F(PlayerTest, BarStatesSetTheButtonsAndTheSlider) {
  auto bar = std::make_shared<PlayerBarController>();
  bar->view();
  struct Case { int state; bool playShown, playEnabled, pauseShown, pauseEnabled, drag; };
  // In each state exactly one of the two buttons is shown, and the slider can be dragged only in
  // states 2 and 3. State 2 keeps the play button enabled although it is hidden.
  const Case cases[] = {{0, true, false, false, false, false}, {1, false, false, true, false, false},
                        {2, false, true, true, true, true},    {3, true, true, false, true, true}};
  for (const auto& c : cases) {
    bar->applyPlayState(c.state);
    EXPECT_EQ(!bar->playButton->isHidden(), c.playShown) << c.state;
    EXPECT_EQ(bar->playButton->isEnabled(), c.playEnabled) << c.state;
    EXPECT_EQ(!bar->playPauseButton->isHidden(), c.pauseShown) << c.state;
    EXPECT_EQ(bar->playPauseButton->isEnabled(), c.pauseEnabled) << c.state;
    EXPECT_EQ(bar->playProgressBar->moveAbled, c.drag) << c.state;
  }
  bar->setTotalPlayTime(3725.9f);
  EXPECT_EQ(bar->timeTotal->text(), "/ 01:02:05");
}

TEST_F(PlayerTest, MuteReturnsToTheLastLevelWorthReturningTo) {
  auto volume = MediaVolumeController::create();
  auto& view = *volume->view;
  view.volumeSlider->setValue(0.8);
  // Setting the slider's value does not report a change by itself here, so the test calls the
  // handler that a drag would reach.
  view.volumeSliderChanged();   // the user's level
  drain();
  // The level travels as a float, so the expected value is 0.8f widened to double; a plain 0.8
  // would differ by about 1e-8 and fail.
  EXPECT_DOUBLE_EQ(SystemVolume::shared().volume(), 0.8f);
  view.muteBtnPress();
  EXPECT_TRUE(view.isMute);
  EXPECT_FLOAT_EQ(view.volume(), 0);
  view.muteBtnPress();
  EXPECT_FLOAT_EQ(view.volume(), 0.8f);

  // 0.005 counts as mute although it is not zero. Coming back from it gives the default level,
  // neither 0.005 nor the user's earlier 0.8.
  view.setVolume(0.005f);   // the system went nearly silent
  EXPECT_TRUE(view.isMute);
  view.muteBtnPress();
  EXPECT_FLOAT_EQ(view.volume(), MediaVolumeView::kDefaultLastVolume);

  // The default lies less than 0.01 away from 0.379, so this call is ignored and the control keeps
  // the default exactly.
  view.setVolume(0.379f);   // within 0.01 of what shows: nothing
  EXPECT_FLOAT_EQ(view.volume(), MediaVolumeView::kDefaultLastVolume);
}

TEST_F(PlayerTest, ASystemVolumeChangeMovesTheControl) {
  auto volume = MediaVolumeController::create();
  SystemVolume::shared().setVolume(0.2);
  drain();
  EXPECT_FLOAT_EQ(volume->view->volume(), 0.2f);
  EXPECT_EQ(MediaVolumeView::muteImageName(0.2f), "player_sound_1.png");
}

// The level a tap or a drag gives one player's control is the system's, so
// the next player's control starts there; at full volume the thumb's right
// half, at the control's right edge, takes touches too.
TEST_F(PlayerTest, TheLevelSetInOnePlayerIsTheNextOnesAndTheFullThumbCanBeGrabbed) {
  auto first = MediaVolumeController::create();
  // Touches below are in window coordinates: the control starts at x 100 and the slider 45 further
  // in, and y 122 is the middle of the 44-high control.
  first->view->setFrame({100, 100, 220, 44});
  screen().addSubview(first->view);
  const auto& slider = first->view->volumeSlider->frame();
  EXPECT_LE(slider.x() + slider.width(), first->view->bounds().width()) << "the slider lies inside its control";

  // Two points short of the slider's right edge already gives exactly 1.0, so full volume does not
  // need the very last point.
  tap({100 + 45 + slider.width() - 2, 122});   // the right end: full volume
  drain();
  EXPECT_FLOAT_EQ(first->view->volume(), 1.0f);
  EXPECT_DOUBLE_EQ(SystemVolume::shared().volume(), 1.0);

  // The thumb's right half at full volume, dragged down to the middle.
  const int touch = window->touchDown({100 + 45 + slider.width() - 4, 122});
  // A touch that nothing takes has no valid id, and the move and the lift after it would have
  // nothing to act on.
  ASSERT_GE(touch, 0);
  window->touchMove(touch, {100 + 45 + slider.width() / 2, 122});
  window->touchUp(touch, {100 + 45 + slider.width() / 2, 122});
  drain();
  // The bound is loose because the exact level after the drag is not the point; the value reached
  // is kept in chosen and compared from here on.
  EXPECT_LT(first->view->volume(), 0.8f) << "the grabbed thumb followed the drag";
  const float chosen = first->view->volume();
  EXPECT_NEAR(SystemVolume::shared().volume(), chosen, 1e-4);
  // The first control is gone from the window before the second is made, so the second has to take
  // its level from the system volume.
  first->view->removeFromSuperview();

  auto next = MediaVolumeController::create();
  EXPECT_NEAR(next->view->volume(), chosen, 1e-4) << "the next player's control";
}

TEST_F(PlayerTest, IndicatorShowsOnePromptAtATime) {
  auto host = std::make_shared<View>(Rect(0, 0, 1024, 748));
  auto panel = PlayerIndicatorView::initWithSuperView(host.get());
  host->addSubview(panel);
  panel->showIndicatorView(PlayerIndicatorBuffering, 0);
  auto first = panel->titlelabel();
  panel->showIndicatorView(PlayerIndicatorBuffering, 0);
  // The label's pointer is compared, not its text, because a rebuilt label would read the same.
  EXPECT_EQ(panel->titlelabel(), first) << "the same type is not rebuilt";
  panel->showIndicatorView(PlayerIndicatorLoading, 0);
  EXPECT_EQ(panel->titlelabel()->text(), "正在加载...");
  // The panel is centred across the host, (1024 - 166) / 2 = 429, but sits 10 above the middle in
  // height: (748 - 66) / 2 = 341, and y is 331.
  EXPECT_EQ(panel->frame(), Rect(429, 331, 166, 66));

  panel->showIndicatorView(PlayerIndicatorDownloadedEnd, 3.0);
  EXPECT_TRUE(panel->isShowing());
  // Half a second beyond the 3 s of the prompt, so that its timer has certainly fired.
  RunLoop::main().advance(3.5);
  EXPECT_FALSE(panel->isShowing());
  EXPECT_EQ(panel->currentType(), PlayerIndicatorNone);
  panel->hiddenIndicatorView();   // at type 0: nothing

  // For this type a number is left out of the text, while a string is appended to it.
  EXPECT_EQ(PlayerIndicatorView::textOfType(PlayerIndicatorWillPlay, 5), "即将为您播放");
  EXPECT_EQ(PlayerIndicatorView::textOfType(PlayerIndicatorWillPlay, "第2集"), "即将为您播放第2集");
}

}  // namespace
}  // namespace playertest
