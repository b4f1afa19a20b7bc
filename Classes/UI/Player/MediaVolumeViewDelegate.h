/*
 * Tells the volume view's owner each level the user picks.
 */
#pragma once

class MediaVolumeView;

class MediaVolumeViewDelegate {
 public:
  virtual ~MediaVolumeViewDelegate() = default;
  virtual void mediaVolumeViewDidVolumeChanged(MediaVolumeView& view, float level) {}
};
