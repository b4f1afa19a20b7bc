// Told when a related title of the related-titles card is tapped, with the
// picture view of its slot (the page zooms from it).
#pragma once

#include <memory>

class MediaRelatedMediaView;
class RelatedMediaItemEntity;

namespace kes {
class RemoteImageView;
}

class MediaRelatedMediaViewDelegate {
 public:
  virtual ~MediaRelatedMediaViewDelegate() = default;
  virtual void didMediaRelatedMediaView(MediaRelatedMediaView& view, const std::shared_ptr<kes::RemoteImageView>& meidaView,
                                        const std::shared_ptr<RelatedMediaItemEntity>& mediaClicked) {}
};
