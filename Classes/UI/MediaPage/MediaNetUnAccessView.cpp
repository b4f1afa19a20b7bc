/*
 * Builds a fixed, transparent view with a picture and a line of text below it.
 */
#include "Classes/UI/MediaPage/MediaNetUnAccessView.h"

#include <memory>

#include "Platform/Graphics/Font.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"

MediaNetUnAccessView::MediaNetUnAccessView() : kes::View(viewFrame()) {
  setBackgroundColor(kes::Color::clearColor());
  auto picture = std::make_shared<kes::ImageView>(kes::Rect{0, 0, 233, 145});
  picture->setImage(kes::Image::imageNamed("mp_net_nook.png"));
  addSubview(picture);
  // The text is wider than the 233 wide view: from -50 to 283 it sticks out 50 on both sides, so
  // it is centred under the picture and needs a view that does not clip.
  auto label = std::make_shared<kes::Label>(kes::Rect{-50, 168, 333, 23});
  label->setText("网络不可用，请检查网络连接");
  label->setFont(kes::Font::fontWithName("HelveticaNeue", 25));
  label->setTextColor({140.0 / 255, 140.0 / 255, 140.0 / 255, 1});
  label->setBackgroundColor(kes::Color::clearColor());
  label->setTextAlignment(kes::TextAlignment::Left);
  label->setShadowColor({1, 1, 1, 0.2});
  label->setShadowOffset({0.2, 0.2});
  addSubview(label);
}
