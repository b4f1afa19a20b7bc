/*
 * Supplies what the card kinds share: the button background for both states, the making of labels
 * and pictures, and the adding and clearing of subviews. A subclass makes its parts with the
 * helpers here, adds those that exist and sets their frames itself, since the helpers give none.
 */
#include "Classes/UI/MainView/Cards/ItemViewBase.h"

#include "Platform/Graphics/Image.h"

ItemViewBase::ItemViewBase() { setExclusiveTouch(true); }

ItemViewBase::ItemViewBase(const kes::Rect& frame) : kes::Button(frame) { setExclusiveTouch(true); }

void ItemViewBase::clearSubViews() {
  // Works on a copy, because removing a child changes the card's own list during the loop.
  const auto children = subviews();
  for (const auto& child : children) child->removeFromSuperview();
}

void ItemViewBase::setBackGroundImageNormal() {
  // The 20-point caps keep the image's edges unstretched, so one image serves cards of different
  // sizes.
  setBackgroundImage(kes::Image::imageNamed("card_bg.png").stretchableImageWithLeftCapWidth(20, 20),
                     kes::ControlStateNormal);
}

void ItemViewBase::setBackGroundImagePress() {
  setBackgroundImage(kes::Image::imageNamed("card_bg_press.png").stretchableImageWithLeftCapWidth(20, 20),
                     kes::ControlStateHighlighted);
}

std::string ItemViewBase::description() const {
  return "mid=" + mid + " fatherChannel=" + fatherChannel + " layoutType=" + layoutType + " mtype=" + mtype;
}

std::shared_ptr<kes::Label> ItemViewBase::makeLabel(const std::string& text, const kes::Font& font,
                                                    const kes::Color& color) {
  auto label = std::make_shared<kes::Label>();
  label->setBackgroundColor(kes::Color::clearColor());
  label->setText(text);
  label->setFont(font);
  label->setTextColor(color);
  return label;
}

std::shared_ptr<kes::RemoteImageView> ItemViewBase::makePicture(const std::string& placeholderName,
                                                                const std::string& url) {
  // Kept beside the view so that the address can be read back through pictureUrl(); a refill
  // overwrites it.
  pictureUrl_ = url;
  // The placeholder is in place before the load starts, so the card has a picture to show
  // meanwhile.
  auto picture = std::make_shared<kes::RemoteImageView>(kes::Image::imageNamed(placeholderName));
  picture->setImageURL(url);
  return picture;
}

void ItemViewBase::addIfPresent(const std::shared_ptr<kes::View>& view) {
  // Lets a card pass parts its layout lacks, such as the null vinf of a big entertainment card.
  if (view) addSubview(view);
}
