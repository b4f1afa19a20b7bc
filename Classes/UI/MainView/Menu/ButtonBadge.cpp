/*
 * Places a number badge beside a label's text; every new number repositions it, because its x
 * follows the text's current width.
 */
#include "Classes/UI/MainView/Menu/ButtonBadge.h"

ButtonBadge::ButtonBadge(kes::Size, kes::View& host, const std::shared_ptr<kes::Label>& label) : btnAttached(label) {
  badge = std::make_shared<kes::BadgeView>("0", kes::Color::whiteColor(), kes::Color::redColor(),
                                           kes::Color::whiteColor(), 1.0, false);
  host.addSubview(badge);
}

void ButtonBadge::setNumberBadge(int number) {
  setBadgePos(number);
  badge->setNeedsDisplay();
}

void ButtonBadge::setBadgePos(int number) {
  badge->setHidden(number == 0);   // a zero-sized badge view would still draw its border
  if (number == 0) {
    badge->setFrame({0, 0, 0, 0});
    return;
  }
  badge->setText(std::to_string(number));
  badge->sizeToText();
  // If the label is gone the badge falls back to x 0; a label at x 63 with 36 points of text puts
  // it at 99.
  double x = 0;
  if (auto label = btnAttached.lock()) x = label->frame().x() + label->font().sizeWithText(label->text()).width;
  const kes::Rect own = badge->frame();
  badge->setFrame({x, 5, own.width(), own.height()});
}
