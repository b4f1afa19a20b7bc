/*
 * Shows related titles side by side, each as a picture, a name and a button over both. refresh()
 * filters the items through shownItems(), gives each a slot and stores item and picture under the
 * same index. A tap comes back as a button tag, which relatedMediaBtnClicked() turns into that
 * index to hand both to the delegate. Loaded pictures are trimmed at the edges when
 * imageViewLoadedImage() is called.
 */
#include "Classes/UI/MediaPage/MediaRelatedMediaView.h"

#include "Classes/UI/MediaPage/RelatedMediaItemEntity.h"
#include "Classes/Utility/CommonApi.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UIKit/Button.h"

namespace {
bool isSlot(int slot) { return slot >= 0 && slot < static_cast<int>(MediaRelatedMediaView::kSlots); }
// A 151-point picture and a gap of 8 make the step of 159, so the slots start at 11, 170, 329.
double slotX(int slot) { return 11.0 + 159.0 * slot; }
}  // namespace

MediaRelatedMediaView::MediaRelatedMediaView() : MediaCardView(viewFrame()) {}

kes::Rect MediaRelatedMediaView::relatedMediaFrame(int slot) {
  // A slot out of range gets an empty rectangle, here and in the two frames below.
  return isSlot(slot) ? kes::Rect{slotX(slot), 35, 151, 96} : kes::Rect{};
}

kes::Rect MediaRelatedMediaView::relatedMediaNameFrame(int slot) {
  return isSlot(slot) ? kes::Rect{slotX(slot), 140, 151, 15} : kes::Rect{};
}

kes::Rect MediaRelatedMediaView::relatedMediaBtnFrame(int slot) {
  // Runs from 35 to 165, so it covers the picture (to 131) and the name (140 to 155).
  return isSlot(slot) ? kes::Rect{slotX(slot), 35, 151, 130} : kes::Rect{};
}

void MediaRelatedMediaView::init() { createBackgroundAndTitle("相关影视"); }

std::vector<std::shared_ptr<RelatedMediaItemEntity>> MediaRelatedMediaView::shownItems(
    const std::vector<std::shared_ptr<RelatedMediaItemEntity>>& related) {
  std::vector<std::shared_ptr<RelatedMediaItemEntity>> shown;
  for (const auto& item : related) {
    if (shown.size() == kSlots) break;
    // An item without picture, name or id could not be shown or opened. It takes no slot, so later
    // items move up and leave no gap.
    if (item && !item->cutpic.empty() && !item->name_cn.empty() && !item->mid.empty()) shown.push_back(item);
  }
  return shown;
}

void MediaRelatedMediaView::refresh(const std::vector<std::shared_ptr<RelatedMediaItemEntity>>& related) {
  // shared_from_this() throws unless a shared_ptr already holds the view.
  auto me = std::dynamic_pointer_cast<kes::RemoteImageViewDelegate>(shared_from_this());
  std::weak_ptr<kes::View> self = weak_from_this();
  int slot = 0;
  for (const auto& item : shownItems(related)) {
    relatedMediaArray.push_back(item);
    auto picture = std::make_shared<kes::RemoteImageView>(relatedMediaFrame(slot),
                                                          kes::Image::imageNamed("placeholder_media_releted.png"));
    // Set before the URL, so the delegate is in place before loading begins.
    picture->delegate = me;
    picture->setImageURL(item->cutpic);
    addSubview(picture);
    relatedMediaViewArray.push_back(picture);

    auto name = std::make_shared<kes::Label>(relatedMediaNameFrame(slot));
    name->setText(item->name_cn);
    name->setFont(kes::Font::fontWithName("HelveticaNeue", 14));
    name->setTextColor({0.4, 0.4, 0.4, 1});
    name->setTextAlignment(kes::TextAlignment::Center);
    name->setBackgroundColor(kes::Color::clearColor());
    addSubview(name);

    auto button = std::make_shared<kes::Button>(relatedMediaBtnFrame(slot));
    button->setBackgroundImage(kes::Image::imageNamed("mp_related_item_press.png"), kes::ControlStateHighlighted);
    // The tag carries the slot to the tap handler. The button is added after the picture and name,
    // so it lies on top of them.
    button->setTag(kFirstButtonTag + slot);
    button->setExclusiveTouch(true);
    button->addTarget(self, kes::ControlEventTouchUpInside,
                      [this](kes::Control& sender) { relatedMediaBtnClicked(sender.tag()); });
    addSubview(button);
    ++slot;
  }
}

void MediaRelatedMediaView::relatedMediaBtnClicked(int tag) {
  const size_t slot = static_cast<size_t>(tag - kFirstButtonTag);
  // A tag below the first one would wrap to a huge slot, and one past the stored items has nothing
  // to open; both are ignored.
  if (tag < kFirstButtonTag || slot >= relatedMediaArray.size()) return;
  if (auto d = delegate.lock()) d->didMediaRelatedMediaView(*this, relatedMediaViewArray[slot], relatedMediaArray[slot]);
}

// Five points off every edge, so the picture's frame lines do not show.
void MediaRelatedMediaView::imageViewLoadedImage(kes::RemoteImageView& view) {
  const kes::Size size = view.image().size();
  // A 302 by 192 picture is cut to 292 by 182.
  kes::Image centre = CommonApi::GetImageCenterPart(view.image(), static_cast<int>(size.width) - 10,
                                                    static_cast<int>(size.height) - 10);
  // If no centre part comes back, the picture stays as loaded.
  if (centre) view.setImage(centre);
}
