#include "Platform/UIKit/Label.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Canvas.h"

namespace kes {

Label::Label() : Label(Rect()) {}

Label::Label(const Rect& frame) : View(frame) {
  setBackgroundColor(Color::whiteColor());
  setUserInteractionEnabled(false);
}

void Label::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  setNeedsDisplay();
}

void Label::setFont(const Font& font) {
  font_ = font;
  setNeedsDisplay();
}

void Label::setTextColor(const Color& color) {
  textColor_ = color;
  setNeedsDisplay();
}

void Label::setHighlightedTextColor(const Color& color) {
  highlightedTextColor_ = color;
  setNeedsDisplay();
}

void Label::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  setNeedsDisplay();
}

void Label::setEnabled(bool enabled) {
  enabled_ = enabled;
  setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
  numberOfLines_ = std::max(0, lines);
  setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode mode) {
  lineBreakMode_ = mode;
  setNeedsDisplay();
}

void Label::setShadowColor(const Color& color) {
  shadowColor_ = color;
  setNeedsDisplay();
}

void Label::setShadowOffset(Size offset) {
  shadowOffset_ = offset;
  setNeedsDisplay();
}

bool Label::wraps() const { return numberOfLines_ != 1; }

LineBreakMode Label::layoutMode() const {
  if (!wraps()) return lineBreakMode_;
  return lineBreakMode_ == LineBreakMode::CharacterWrap ? LineBreakMode::CharacterWrap : LineBreakMode::WordWrap;
}

Size Label::sizeThatFits(Size size) const {
  if (text_.empty()) return {0, 0};
  if (!wraps()) return font_.sizeWithText(text_);
  const double width = size.width > 0 ? size.width : bounds().width();
  return font_.sizeWithText(text_, Size(width, 0), layoutMode(), numberOfLines_);
}

int Label::linesThatShow(const Rect& bounds, int numberOfLines) const {
  if (!wraps()) return 1;
  const double line = font_.lineHeight();
  const int fit = line > 0 ? std::max(1, static_cast<int>(std::floor(bounds.height() / line + 0.01))) : 1;
  return numberOfLines == 0 ? fit : std::min(numberOfLines, fit);
}

Rect Label::textRectForBounds(const Rect& bounds, int numberOfLines) const {
  if (text_.empty()) return {bounds.origin, Size(0, 0)};
  const int lines = linesThatShow(bounds, numberOfLines);
  Size need = wraps() ? font_.sizeWithText(text_, Size(bounds.width(), 0), layoutMode(), lines)
                      : font_.sizeWithText(text_);
  if (!wraps()) need.height = std::min(need.height, std::max(bounds.height(), font_.lineHeight()));
  const double y = bounds.y() + std::floor((bounds.height() - need.height) * 0.5);
  return {bounds.x(), y, std::min(need.width, bounds.width()), need.height};
}

Color Label::currentTextColor() const {
  Color c = highlighted_ && !highlightedTextColor_.isClear() ? highlightedTextColor_ : textColor_;
  if (!enabled_) c = c.withAlpha(c.alpha * 0.45);
  return c;
}

void Label::draw(Canvas& canvas, const Rect& rect) {
  if (text_.empty()) return;
  const Rect textRect = textRectForBounds(rect, numberOfLines_);
  // Aligned across the whole width; the vertical place comes from the text.
  const Rect area(rect.x(), textRect.y(), rect.width(), textRect.height());
  const bool shadow = !shadowColor_.isClear();
  if (shadow) canvas.setTextShadow(shadowOffset_, shadowColor_);
  canvas.drawText(text_, area, font_, currentTextColor(), alignment_, layoutMode(), linesThatShow(rect, numberOfLines_));
  if (shadow) canvas.clearTextShadow();
}

}  // namespace kes
