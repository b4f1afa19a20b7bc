// The model of the system volume: reads and sets the level and tells its
// delegate each change the system announces (ours included). Main thread.
#pragma once

#include <memory>

#include "Classes/UI/Player/MediaVolumeDelegate.h"

class MediaVolume {
 public:
  MediaVolume();
  ~MediaVolume();
  MediaVolume(const MediaVolume&) = delete;
  MediaVolume& operator=(const MediaVolume&) = delete;

  std::weak_ptr<MediaVolumeDelegate> delegate;   // not retained

  float volume() const;
  void setVolume(float level);   // a negative level is ignored

 private:
  std::shared_ptr<int> observerOwner_ = std::make_shared<int>(0);
};
