// Told when the stills card is tapped.
#pragma once

class MediaStagePhotoView;

class MediaStagePhotoViewDelegate {
 public:
  virtual ~MediaStagePhotoViewDelegate() = default;
  virtual void didMediaStagePhotoViewClicked(MediaStagePhotoView& view) {}
};
