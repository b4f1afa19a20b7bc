/*
 * Builds the lines, the picture and the label in that order, each added after the one before. init
 * makes an empty picture and label so that a subclass can style them before createButton fills in
 * the name and text. createButton uses both without a check, so init has to come first.
 */
#include "Classes/UI/MainView/Panel/KesImageLabelButton.h"

namespace {
std::shared_ptr<kes::View> hairline(const kes::Rect& frame, const kes::Color& color) {
  auto line = std::make_shared<kes::View>(frame);
  line->setBackgroundColor(color);
  // With interaction off, the line does not take touches meant for the button under it.
  line->setUserInteractionEnabled(false);
  return line;
}
}  // namespace

void KesImageLabelButton::init() {
  label.reset();
  imageView.reset();
  labelText.clear();
  imageNameStr.clear();
  titleWhiteLine.reset();
  titleGrayLine.reset();
  imageView = std::make_shared<KesImageView>();
  label = std::make_shared<KesLabel>();
}

void KesImageLabelButton::createButton() {
  createTitleLine();
  createImageView();
  createLabel();
}

void KesImageLabelButton::createTitleLine() {
  // The width is read from the button's frame now, so the frame has to be set before createButton.
  titleGrayLine = hairline(getTitleGrayLineRect(), getTitleGrayLineColor());
  addSubview(titleGrayLine);
  titleWhiteLine = hairline(getTitleWhiteLineRect(), getTitleWhiteLineColor());
  addSubview(titleWhiteLine);
}

void KesImageLabelButton::createImageView() {
  imageView->setImageName(imageNameStr);
  imageView->setFrame(getImageInitRect());
  imageView->setBackgroundColor(kes::Color::clearColor());
  imageView->createImageView();
  addSubview(imageView);
}

void KesImageLabelButton::createLabel() {
  label->lblText = labelText;
  label->setFrame(getLabelInitRect());
  label->createLabel();
  addSubview(label);
}
