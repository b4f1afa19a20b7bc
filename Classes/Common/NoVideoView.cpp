/*
 * Stacks a picture and a caption, both picked by the one flag passed at construction. Their
 * positions are constants, so the given frame does not shift or scale them.
 */
#include "Classes/Common/NoVideoView.h"

#include "Platform/Graphics/Font.h"

NoVideoView::NoVideoView(const kes::Rect& frame, bool withNoVideoOrNoDown) : kes::View(frame) {
  const char* picture = withNoVideoOrNoDown ? "NoVideo_Image.png" : "NoDownVideo_Image.png";
  noVideoImageView = std::make_shared<kes::ImageView>(kes::Rect(31, 14, 178, 166));
  noVideoImageView->setImage(kes::Image::imageNamed(picture).stretchableImageWithLeftCapWidth(12, 12));
  addSubview(noVideoImageView);
  addText(withNoVideoOrNoDown ? "暂无观看记录" : "暂无下载影片");
}

void NoVideoView::addText(const char* text) {
  // Shares x and width with the picture, whose lower edge is at 14 + 166 = 180, so the text starts
  // 21 points below it.
  auto label = std::make_shared<kes::Label>(kes::Rect(31, 201, 178, 26));
  label->setTextAlignment(kes::TextAlignment::Center);
  label->setBackgroundColor(kes::Color::clearColor());
  label->setFont(kes::Font::fontWithName("HelveticaNeue", 25));
  label->setTextColor(kes::Color::rgb255(140, 140, 140));
  label->setShadowColor(kes::Color::whiteColor().withAlpha(0.2));
  label->setShadowOffset({0.2, 0.2});
  label->setText(text);
  addSubview(label);
}
