/*
 * Joins the system volume to a delegate: announced changes are forwarded, while reads and writes
 * go straight to the shared system volume. No level is stored here, so there is none to fall out
 * of step.
 */
#include "Classes/UI/Player/MediaVolume.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Media/SystemVolume.h"

MediaVolume::MediaVolume() {
  kes::NotificationCenter::defaultCenter().addObserver(
      observerOwner_, kes::SystemVolumeDidChangeNotification, [this](const kes::Notification& n) {
        const auto& level = n.userInfo.is_object() ? n.userInfo.value(kes::SystemVolumeNotificationParameter, kes::Json())
                                                   : kes::Json();
        // A notification without a numeric level is dropped.
        if (!level.is_number()) return;
        if (auto d = delegate.lock()) d->mediaVolumeDidVolumeChanged(*this, level.get<float>());
      });
}

// The callback captures this, so it must be removed before the object is gone; observerOwner_
// serves as the key.
MediaVolume::~MediaVolume() { kes::NotificationCenter::defaultCenter().removeObserver(observerOwner_.get()); }

float MediaVolume::volume() const { return float(kes::SystemVolume::shared().volume()); }

void MediaVolume::setVolume(float level) {
  if (level < 0) return;
  kes::SystemVolume::shared().setVolume(level);
}
