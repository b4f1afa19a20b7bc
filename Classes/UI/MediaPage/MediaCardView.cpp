/*
 * Gives a card its stretched picture and bold title, and refits the picture when the card's size
 * changes.
 */
#include "Classes/UI/MediaPage/MediaCardView.h"

#include "Platform/Graphics/Font.h"

void MediaCardView::createBackgroundAndTitle(const std::string& title) {
  bgImageView = std::make_shared<kes::ImageView>(bgImageFrameWithBound(bounds()));
  bgImageView->setImage(kes::Image::imageNamed("card_bg.png").stretchableImageWithLeftCapWidth(20, 20));
  // Index 0 puts the picture below subviews the card may already have.
  insertSubviewAtIndex(bgImageView, 0);
  titleLabel = std::make_shared<kes::Label>(titleFrame());
  titleLabel->setFont(kes::Font::fontWithName("HelveticaNeue-Bold", 14));
  titleLabel->setTextColor({0.2, 0.2, 0.2, 1});
  titleLabel->setBackgroundColor(kes::Color::clearColor());
  titleLabel->setText(title);
  addSubview(titleLabel);
}

void MediaCardView::reframeBackground() {
  // Does nothing on a card whose background was not created yet.
  if (bgImageView) bgImageView->setFrame(bgImageFrameWithBound(bounds()));
}
