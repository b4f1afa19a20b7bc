/*
 * Shortens strings to a width and sizes the label to its text.
 */
#include "Classes/UI/MainView/Menu/KesLabel.h"

std::string KesLabel::textFittingWidth(const std::string& text, const kes::Font& font, double limit) {
  std::string shortened = text;
  bool cut = false;
  while (!shortened.empty() && font.sizeWithText(shortened).width > limit) {
    // Steps back over UTF-8 continuation bytes to the lead byte, so a three-byte Chinese character
    // is erased whole in one pass.
    size_t last = shortened.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(shortened[last]) & 0xC0) == 0x80) --last;   // a continuation byte
    shortened.erase(last);
    cut = true;
  }
  return cut ? shortened + "..." : shortened;
}

void KesLabel::createLabel() {
  setBackgroundColor(kes::Color::clearColor());
  setText(lblText);
  const kes::Rect old = frame();
  const kes::Size size = sizeThatFits({0, 0});
  setFrame({old.x(), old.y(), size.width, size.height});
}
