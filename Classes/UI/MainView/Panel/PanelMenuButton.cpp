/*
 * Builds a row's left label and right picture and switches the row to its chosen look. initItem
 * clears the texts and sets the frame, so texts are set after it and the labels are made last,
 * placed by the frame's height and their own size. A choice hides the hook of the former row,
 * shows this row's and makes the pressed look permanent.
 */
#include "Classes/UI/MainView/Panel/PanelMenuButton.h"

#include <cmath>

#include "Platform/Foundation/Log.h"

void PanelMenuButton::initItem() {
  MenuButton::initItem();
  leftLabel.reset();
  rightImage.reset();
  leftLabelText.clear();
  leftLabelTextKey.clear();
  setFrame(getViewRect());
  setBackgroundColor(getViewBackColor());
}

std::shared_ptr<KesLabel> PanelMenuButton::labelWithText(std::string& text, double limit) const {
  if (text.empty()) {
    KES_LOG_ERROR();
    return nullptr;
  }
  auto label = std::make_shared<KesLabel>();
  label->setFont(getLabelFont());
  label->setTextColor(getLabelColor());
  label->setHighlightedTextColor(getLabelColor());
  label->lblText = KesLabel::textFittingWidth(text, label->font(), limit);
  // Cuts the three bytes of "..." off again, so the field holds the bare shortened text: a label
  // reading "Popular..." leaves "Popular". A text that fits is untouched.
  if (label->lblText != text) text = label->lblText.substr(0, label->lblText.size() - 3);
  label->createLabel();
  return label;
}

void PanelMenuButton::createLeftLabel() {
  if (leftLabel) leftLabel->removeFromSuperview();
  leftLabel = labelWithText(leftLabelText, getLeftLabelWidthLimit());
  if (!leftLabel) return;
  // The rect is worked out from leftLabel's own size, so the field has to be assigned first.
  leftLabel->setFrame(getLeftLabelRect());
  addSubview(leftLabel);
}

kes::Rect PanelMenuButton::getLeftLabelRect() const {
  const kes::Size size = leftLabel ? leftLabel->frame().size : kes::Size{0, 0};
  // Fractions are cut to keep whole points: in a row 46 high, a label 17.5 high gets y 14 (from
  // 14.25) and height 17.
  return {20, std::trunc((frame().height() - size.height) * 0.5), std::trunc(size.width), std::trunc(size.height)};
}

void PanelMenuButton::createRightImage() {
  // A second call keeps the existing picture, whereas createLeftLabel replaces its label.
  if (rightImage) return;
  rightImage = std::make_shared<kes::ImageView>(kes::Image::imageNamed(getRightImage()));
  rightImage->setFrame(getRightImageRect());
  addSubview(rightImage);
}

kes::Rect PanelMenuButton::getRightImageRect() const {
  const kes::Size size = rightImage ? rightImage->image().size() : kes::Size{0, 0};
  // The picture ends at 253, which leaves 20 in a row 273 wide, as at the left. One 15 wide and 11
  // high in a row 46 high lands at x 238, y 17.
  return {std::trunc(253 - size.width), std::trunc((frame().height() - size.height) * 0.5), size.width, size.height};
}

void PanelMenuButton::showSelfImage() {
  if (!rightImage) {
    KES_LOG_ERROR();
    return;
  }
  rightImage->setHidden(false);
}

void PanelMenuButton::hideSelfImage() {
  if (!rightImage) {
    KES_LOG_ERROR();
    return;
  }
  rightImage->setHidden(true);
}

void PanelMenuButton::createLabelsWithHiddenHook() {
  createSubViews();
  createLeftLabel();
  createRightImage();
  rightImage->setHidden(true);
}

void PanelMenuButton::keepPressedLook() {
  // The pressed picture is set for the normal state, so it stays after the finger lifts. The line
  // is dropped, not hidden, so code that checks the pointer cannot show it again.
  setBackgroundImage(kes::Image::imageNamed(getButtonBackPressImage()), kes::ControlStateNormal);
  if (titleWhiteLine) titleWhiteLine->removeFromSuperview();
  titleWhiteLine.reset();
}

void PanelMenuButton::moveHookHere(PanelMenuButton* selected) {
  // Hiding comes before showing, so a row that is already the selected one still ends with its
  // hook visible. Without a selected row the error is logged and this row is marked all the same.
  if (selected) selected->hideSelfImage();
  else KES_LOG_ERROR();
  showSelfImage();
  keepPressedLook();
}
