/*
 * Keeps the slider, the mute button's picture and the remembered level in step. A drag or a press
 * on the button changes the slider and then tells the delegate, while setVolume brings in an
 * outside level without telling it. Each path ends in updateMuteBtnStatus, which derives isMute
 * from the slider.
 */
#include "Classes/UI/Player/MediaVolumeView.h"

#include <cmath>

using namespace kes;

MediaVolumeView::MediaVolumeView() : View(Rect(0, 0, 220, 44)) {
  muteBtn = std::make_shared<Button>(Rect(0, 0, 44, 44));
  addSubview(muteBtn);
  // Inside the control's 220 points: a slider reaching past them loses the
  // touches there, and with them the thumb's right half at full volume.
  volumeSlider = std::make_shared<MediaVolumeSlider>(Rect(45, 11, 175, 23));
  volumeSlider->setMinimumValue(0);
  volumeSlider->setMaximumValue(1);
  addSubview(volumeSlider);
}

// Kept out of the constructor because shared_from_this needs a shared_ptr that already owns the
// view.
void MediaVolumeView::wire() {
  std::weak_ptr<View> weak = shared_from_this();
  auto self = [weak] { return std::static_pointer_cast<MediaVolumeView>(weak.lock()); };
  volumeSlider->addTarget(weak, ControlEventValueChanged, [self](Control&) {
    if (auto view = self()) view->volumeSliderChanged();
  });
  muteBtn->addTarget(weak, ControlEventTouchUpInside, [self](Control&) {
    if (auto view = self()) view->muteBtnPress();
  });
  updateMuteBtnStatus();
}

// A silent level is never remembered: dragging to 0 stores 0.375, so unmuting is always audible.
void MediaVolumeView::rememberLevel(float level) { lastVolume = level > kSilent ? level : kDefaultLastVolume; }

void MediaVolumeView::setVolume(float level) {
  if (std::fabs(level - volume()) <= kSilent) return;
  rememberLevel(level);
  volumeSlider->setValue(level);
  updateMuteBtnStatus();
}

void MediaVolumeView::volumeSliderChanged() {
  const float level = volume();
  if (auto d = delegate.lock()) d->mediaVolumeViewDidVolumeChanged(*this, level);
  rememberLevel(level);
  updateMuteBtnStatus();
}

void MediaVolumeView::muteBtnPress() {
  volumeSlider->setValue(isMute ? lastVolume : 0.0f);
  if (auto d = delegate.lock()) d->mediaVolumeViewDidVolumeChanged(*this, volume());
  updateMuteBtnStatus();
}

std::string MediaVolumeView::muteImageName(float level) {
  if (level < kSilent) return "player_sound_mute.png";
  if (level < 1.0f / 3) return "player_sound_1.png";
  if (level < 2.0f / 3) return "player_sound_2.png";
  return "player_sound_3.png";
}

void MediaVolumeView::updateMuteBtnStatus() {
  isMute = volume() < kSilent;
  muteBtn->setBackgroundImage(Image::imageNamed(muteImageName(volume())), ControlStateNormal);
}
