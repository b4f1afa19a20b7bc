// The volume control: binds its view to the system volume both ways. A
// level the user picks shows the player's bars (without an auto-hide key)
// and becomes the system volume; a system change moves the view.
// Main thread only; make it with MediaVolumeController::create().
#pragma once

#include <memory>

#include "Classes/UI/Player/MediaVolume.h"
#include "Classes/UI/Player/MediaVolumeView.h"

class MediaVolumeController : public MediaVolumeDelegate,
                              public MediaVolumeViewDelegate,
                              public std::enable_shared_from_this<MediaVolumeController> {
 public:
  static std::shared_ptr<MediaVolumeController> create();

  std::unique_ptr<MediaVolume> mediaVolume;
  std::shared_ptr<MediaVolumeView> view;

  void mediaVolumeDidVolumeChanged(MediaVolume& volume, float level) override;
  void mediaVolumeViewDidVolumeChanged(MediaVolumeView& view, float level) override;

 private:
  MediaVolumeController() = default;
};
