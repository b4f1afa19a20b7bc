#include "Classes/UI/MainView/Menu/KesLabel.h"

void KesLabel::createLabel() {
  setBackgroundColor(kes::Color::clearColor());
  setText(lblText);
  const kes::Rect old = frame();
  const kes::Size size = sizeThatFits({0, 0});
  setFrame({old.x(), old.y(), size.width, size.height});
}
