/*
 * Paints a count as a pill: a rounded rectangle in the border colour, a smaller one in the fill
 * colour on top, an optional shine, then the centred text. Font, height and border all grow with
 * the scale. The setters only ask for a redraw, so after setText() the caller must run
 * sizeToText() if the frame is to follow.
 */
#include "Platform/UIKit/BadgeView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Canvas.h"

namespace kes {

BadgeView::BadgeView(const std::string& text, Color textColor, Color fillColor, Color borderColor, double scale,
                     bool shining)
    : text_(text), textColor_(textColor), fillColor_(fillColor), borderColor_(borderColor),
      scale_(scale > 0 ? scale : 1.0), shining_(shining) {
  setUserInteractionEnabled(false);
  sizeToText();
}

void BadgeView::setText(const std::string& text) {
  text_ = text;
  setNeedsDisplay();
}
void BadgeView::setTextColor(const Color& color) {
  textColor_ = color;
  setNeedsDisplay();
}
void BadgeView::setFillColor(const Color& color) {
  fillColor_ = color;
  setNeedsDisplay();
}
void BadgeView::setBorderColor(const Color& color) {
  borderColor_ = color;
  setNeedsDisplay();
}

Font BadgeView::textFont() const { return Font::boldSystemFontOfSize(12 * scale_); }

// At scale 1 the height is 25. A text 8 wide needs 8 + 14 = 22, so the width is raised to 25; a
// text 30 wide gives 44.
Size BadgeView::sizeThatFits(Size) const {
  const Size t = textFont().sizeWithText(text_);
  const double height = std::ceil(25 * scale_);
  const double width = std::ceil(std::max(height, t.width + 14 * scale_));
  return {width, height};
}

void BadgeView::sizeToText() { sizeToFit(); }

void BadgeView::draw(Canvas& canvas, const Rect& rect) {
  const double border = 2 * scale_;
  // The fill sits inside the border so that both show whole in the bounds.
  const Rect outer = rect.insetBy(scale_, scale_);
  const double radius = outer.height() * 0.5;
  canvas.fillRoundedRect(outer, radius, borderColor_);
  // At scale 1 a 25 by 25 badge has an outer shape of 23 and an inner one of 19, each rounded by
  // half its own height.
  const Rect inner = outer.insetBy(border, border);
  canvas.fillRoundedRect(inner, inner.height() * 0.5, fillColor_);
  if (shining_) {
    canvas.save();
    // Keeps the shine inside the round ends; restore() lifts the clip before the text is drawn.
    canvas.clipToRoundedRect(inner, inner.height() * 0.5);
    canvas.fillLinearGradient(Rect(inner.x(), inner.y(), inner.width(), inner.height() * 0.5),
                              Point(inner.x(), inner.y()), Point(inner.x(), inner.midY()),
                              {{0.0, Color::whiteColor().withAlpha(0.7)}, {1.0, Color::whiteColor().withAlpha(0.1)}});
    canvas.restore();
  }
  const Font font = textFont();
  const Size t = font.sizeWithText(text_);
  canvas.drawText(text_, Rect(rect.x(), rect.midY() - t.height * 0.5, rect.width(), t.height), font, textColor_,
                  TextAlignment::Center, LineBreakMode::Clip, 1);
}

}  // namespace kes
