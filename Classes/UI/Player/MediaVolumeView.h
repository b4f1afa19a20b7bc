// The volume control's view (220 x 44): the mute button and the volume
// slider. It remembers the level to return to when unmuting, and tells its
// delegate each level the user picks. Main thread only; make it with
// std::make_shared (its controls' actions hold it weakly).
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/Player/MediaVolumeSlider.h"
#include "Classes/UI/Player/MediaVolumeViewDelegate.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/View.h"

class MediaVolumeView : public kes::View {
 public:
  static constexpr float kDefaultLastVolume = 0.375f;
  static constexpr float kSilent = 0.01f;

  MediaVolumeView();
  void wire();   // once made: connects the slider and the button

  float lastVolume = kDefaultLastVolume;
  bool isMute = false;
  std::weak_ptr<MediaVolumeViewDelegate> delegate;   // not retained
  std::shared_ptr<MediaVolumeSlider> volumeSlider;
  std::shared_ptr<kes::Button> muteBtn;

  float volume() const { return float(volumeSlider->value()); }
  // A level from the system: ignored within 0.01 of the slider's value.
  void setVolume(float level);

  void volumeSliderChanged();
  void muteBtnPress();
  void updateMuteBtnStatus();
  static std::string muteImageName(float level);

 private:
  void rememberLevel(float level);
};
