/*
 * Dresses the base button as the reset button around the base class's own build step. The font and
 * touch handlers go in before that step, positions and colours after it. The base init must have
 * run earlier, since it makes the label and picture used here.
 */
#include "Classes/UI/MainView/Panel/KesFilterResetButton.h"

void KesFilterResetButton::createButton() {
  setButtonInfo();
  setAction();
  KesImageLabelButton::createButton();
  setImageInfo();
  setLabelInfo();
}

void KesFilterResetButton::setButtonInfo() {
  // Set before the label is built, because the label sizes itself to its text at that point.
  label->setFont(getLabelFont());
  setBackgroundImage(kes::Image::imageNamed(getButtonBackPressImage()), kes::ControlStateHighlighted);
}

void KesFilterResetButton::setAction() {
  // A weak pointer, so that registering the button as its own target does not keep it alive. The
  // sender is this same button, which makes the static_cast below valid.
  std::weak_ptr<kes::View> self = shared_from_this();
  auto bind = [&](unsigned events, void (KesFilterResetButton::*handler)()) {
    addTarget(self, events, [handler](kes::Control& sender) { (static_cast<KesFilterResetButton&>(sender).*handler)(); });
  };
  bind(kes::ControlEventTouchDown, &KesFilterResetButton::buttonPressDown);
  bind(kes::ControlEventTouchUpInside, &KesFilterResetButton::buttonPressUpInside);
  bind(kes::ControlEventTouchUpOutside, &KesFilterResetButton::buttonPressUpOutside);
}

void KesFilterResetButton::buttonPressDown() {
  if (titleWhiteLine) titleWhiteLine->setHidden(true);
}

void KesFilterResetButton::buttonPressUpInside() {
  if (titleWhiteLine) titleWhiteLine->setHidden(false);
}

// A finger that slides off and lifts outside must bring the white line back too, or it would stay
// hidden.
void KesFilterResetButton::buttonPressUpOutside() { buttonPressUpInside(); }

void KesFilterResetButton::setImageInfo() {
  // Only the origin is shifted; the size found during the base build is kept.
  const kes::Rect old = imageView->frame();
  imageView->setFrame({old.x() + 93, old.y() + 19, old.width(), old.height()});
}

void KesFilterResetButton::setLabelInfo() {
  const kes::Rect old = label->frame();
  label->setFrame({old.x() + 121, old.y() + 18, old.width(), old.height()});
  label->setTextColor(getLabelTextColor());
  label->setHighlightedTextColor(getLabelTextColor());
  label->setTextAlignment(kes::TextAlignment::Left);
}
