#pragma once

class MediaVolume;

class MediaVolumeDelegate {
 public:
  virtual ~MediaVolumeDelegate() = default;
  // The keywords are joined: the controller also has a field named mediaVolume.
  virtual void mediaVolumeDidVolumeChanged(MediaVolume& volume, float level) {}
};
