// The related-titles card of the detail page ("相关影视"): up to three
// titles with picture and name; a tap tells the delegate with the slot's
// picture view and record. Entries without picture, name or id are skipped.
// Make it with std::make_shared and then init(). Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "Classes/UI/MediaPage/MediaCardView.h"
#include "Classes/UI/MediaPage/MediaRelatedMediaViewDelegate.h"
#include "Platform/Net/RemoteImageView.h"

class EntityBase;
class RelatedMediaItemEntity;

class MediaRelatedMediaView : public MediaCardView, public kes::RemoteImageViewDelegate {
 public:
  static constexpr int kFirstButtonTag = 2000;
  static constexpr size_t kSlots = 3;

  MediaRelatedMediaView();

  std::weak_ptr<MediaRelatedMediaViewDelegate> delegate;
  std::vector<std::shared_ptr<RelatedMediaItemEntity>> relatedMediaArray;
  std::vector<std::shared_ptr<kes::RemoteImageView>> relatedMediaViewArray;

  static kes::Rect viewFrame() { return {25, 582, 491, 166}; }
  static kes::Rect relatedMediaFrame(int slot);
  static kes::Rect relatedMediaNameFrame(int slot);
  static kes::Rect relatedMediaBtnFrame(int slot);

  void init();
  void refresh(const std::vector<std::shared_ptr<RelatedMediaItemEntity>>& related);
  void relatedMediaBtnClicked(int tag);

  void imageViewLoadedImage(kes::RemoteImageView& view) override;

  // The records that take the slots, in order.
  static std::vector<std::shared_ptr<RelatedMediaItemEntity>> shownItems(
      const std::vector<std::shared_ptr<RelatedMediaItemEntity>>& related);
};
