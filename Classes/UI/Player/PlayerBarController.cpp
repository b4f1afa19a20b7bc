/*
 * Lays out the bar's controls at fixed places and turns times and play states into what they show.
 * loadView() makes the bar and viewDidLoad() fills it; the setters use those controls without a
 * null check, so the view must be loaded before they are called. Times that are NaN, infinite or
 * negative count as 0 throughout.
 */
#include "Classes/UI/Player/PlayerBarController.h"

#include <cmath>
#include <cstdio>

using namespace kes;

namespace {

std::shared_ptr<Button> barButton(const Rect& frame, const std::string& title) {
  auto button = std::make_shared<Button>(frame);
  button->setTitle(title, ControlStateNormal);
  button->setTitleColor(Color::whiteColor(), ControlStateNormal);
  button->setTitleColor(Color::colorWithWhite(1, 0.35), ControlStateDisabled);
  // Keeps two buttons from being pressed at the same time.
  button->setExclusiveTouch(true);
  return button;
}

std::shared_ptr<Label> timeText(const Rect& frame) {
  auto label = std::make_shared<Label>(frame);
  label->setTextColor(Color::whiteColor());
  label->setFont(Font::systemFontOfSize(15));
  label->setBackgroundColor(Color::clearColor());
  return label;
}

}  // namespace

void PlayerBarController::loadView() {
  auto bar = std::make_shared<View>(Rect(0, 650, 1024, 98));
  bar->setBackgroundColor(Color(0, 0, 0, 0.7));
  setView(bar);
}

void PlayerBarController::viewDidLoad() {
  auto bar = view();
  timeLabel = timeText(Rect(20, 44, 72, 24));
  timeTotal = timeText(Rect(92, 44, 90, 24));
  previousButton = barButton(Rect(392, 36, 70, 50), "上一集");
  playButton = barButton(Rect(477, 36, 70, 50), "播放");
  // Shares its frame with playButton, so just one of the two may be visible; until a state is
  // applied that is this one.
  playPauseButton = barButton(Rect(477, 36, 70, 50), "暂停");
  nextButton = barButton(Rect(562, 36, 70, 50), "下一集");
  for (const auto& v : {std::shared_ptr<View>(timeLabel), std::shared_ptr<View>(timeTotal),
                        std::shared_ptr<View>(previousButton), std::shared_ptr<View>(playButton),
                        std::shared_ptr<View>(playPauseButton), std::shared_ptr<View>(nextButton)})
    bar->addSubview(v);
  // Overhangs the 1024-point bar by 3 points at each side.
  playProgressBar = std::make_shared<PlayProgressBar>(Rect(-3, 0, 1030, 23));
  bar->addSubview(playProgressBar);
  mediaVolumeCtrl = MediaVolumeController::create();
  mediaVolumeCtrl->view->setCenter(Point(890, 60));
  bar->addSubview(mediaVolumeCtrl->view);
  playButton->setHidden(true);
}

std::string PlayerBarController::clockText(double seconds) {
  // Tested before the cast, since converting NaN or infinity to long is undefined.
  const long whole = std::isfinite(seconds) && seconds > 0 ? long(seconds) : 0;
  char text[32];
  // 3725.9 seconds become 3725 and read 01:02:05. Hours are not wrapped, so 100 hours take three
  // digits.
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", whole / 3600, (whole / 60) % 60, whole % 60);
  return text;
}

void PlayerBarController::setTotalPlayTime(float seconds) { timeTotal->setText("/ " + clockText(seconds)); }

void PlayerBarController::setCurrentPlayTime(float seconds) {
  timeLabel->setText(clockText(seconds));
  playProgressBar->setValue(std::isfinite(seconds) && seconds > 0 ? seconds : 0);
  // The played part is drawn from the thumb's place, so the whole slider is repainted when the
  // value moves.
  playProgressBar->setNeedsDisplay();
}

void PlayerBarController::setBuffer(float seconds) {
  playProgressBar->setPlayAbleProgress(std::isfinite(seconds) && seconds > 0 ? seconds : 0);
}

void PlayerBarController::setDurationRange(float seconds) {
  playProgressBar->setMinimumValue(0);
  // A stream without a finite duration gets an empty range, for which bufferedWidth() answers 0.
  playProgressBar->setMaximumValue(std::isfinite(seconds) && seconds > 0 ? seconds : 0);
}

void PlayerBarController::showTimeLabel(bool show) {
  timeLabel->setHidden(!show);
  timeTotal->setHidden(!show);
}

void PlayerBarController::applyPlayState(int state) {
  struct Row { bool playShown, playEnabled, pauseShown, pauseEnabled, draggable; };
  // Indexed by PlayerBarState, so the rows must keep that enum's order. Each row shows exactly one
  // of the two buttons; loading (1) shows pause, but disabled and with dragging off.
  static const Row rows[] = {{true, false, false, false, false},
                             {false, false, true, false, false},
                             {false, true, true, true, true},
                             {true, true, false, true, true}};
  // Guards the table index; a further state needs both a new row and a higher limit here.
  if (state < 0 || state > 3) return;
  const Row& r = rows[state];
  playButton->setHidden(!r.playShown);
  playButton->setEnabled(r.playEnabled);
  playPauseButton->setHidden(!r.pauseShown);
  playPauseButton->setEnabled(r.pauseEnabled);
  playProgressBar->moveAbled = r.draggable;
}
