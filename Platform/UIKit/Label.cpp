/*
 * Measures text and draws it vertically centred, on one line or wrapped. Setters that affect the
 * measurements drop the cached layout and one-line size, while colour, alignment and shadow
 * setters only ask for a redraw. Drawing and textRectForBounds both limit the lines by
 * linesThatShow and take the layout from layoutFor, so they can share one cached result.
 */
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
  dropLayout();
  setNeedsDisplay();
}

void Label::setFont(const Font& font) {
  if (font == font_) return;
  font_ = font;
  dropLayout();
  setNeedsDisplay();
}

void Label::setTextColor(const Color& color) {
  if (color == textColor_) return;
  textColor_ = color;
  setNeedsDisplay();
}

void Label::setHighlightedTextColor(const Color& color) {
  if (color == highlightedTextColor_) return;
  highlightedTextColor_ = color;
  setNeedsDisplay();
}

void Label::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  setNeedsDisplay();
}

void Label::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
  // Negative counts become 0, which stands for as many lines as fit.
  lines = std::max(0, lines);
  if (lines == numberOfLines_) return;
  numberOfLines_ = lines;
  dropLayout();
  setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode mode) {
  if (mode == lineBreakMode_) return;
  lineBreakMode_ = mode;
  dropLayout();
  setNeedsDisplay();
}

void Label::setShadowColor(const Color& color) {
  if (color == shadowColor_) return;
  shadowColor_ = color;
  setNeedsDisplay();
}

void Label::setShadowOffset(Size offset) {
  if (offset == shadowOffset_) return;
  shadowOffset_ = offset;
  setNeedsDisplay();
}

bool Label::wraps() const { return numberOfLines_ != 1; }

// Wrapped text needs a mode that breaks lines, so all modes but CharacterWrap wrap by word here;
// layoutFor asks for the ellipsis separately.
LineBreakMode Label::layoutMode() const {
  if (!wraps()) return lineBreakMode_;
  return lineBreakMode_ == LineBreakMode::CharacterWrap ? LineBreakMode::CharacterWrap : LineBreakMode::WordWrap;
}

Size Label::sizeThatFits(Size size) const {
  if (text_.empty()) return {0, 0};
  if (!wraps()) return font_.sizeWithText(text_);
  // Without a usable width the label measures against the width it has now.
  const double width = size.width > 0 ? size.width : bounds().width();
  return font_.sizeWithText(text_, Size(width, 0), layoutMode(), numberOfLines_);
}

// Lines stand at the font's line height; a frame holds a line when the line's
// glyphs down to its baseline fit, the empty descent below the last one may
// hang over (two lines of a 14-point Chinese name fit in 40 points).
int Label::linesThatShow(const Rect& bounds, int numberOfLines) const {
  if (!wraps()) return 1;
  const double line = font_.lineHeight();
  const double descent = line - font_.ascender();
  // With a line height of 18 and an ascender of 14, a height of 32 gives (32 + 4) / 18 = 2 lines,
  // where 32 / 18 would give 1. The 0.01 keeps a rounding error from losing a line, and a frame
  // too low for any line still gets one.
  const int fit = line > 0 ? std::max(1, static_cast<int>(std::floor((bounds.height() + descent) / line + 0.01))) : 1;
  return numberOfLines == 0 ? fit : std::min(numberOfLines, fit);
}

void Label::dropLayout() {
  layout_.reset();
  oneLineSize_.reset();
}

// Only the width and line count are compared, so a setter that changes the text, font, line count
// or break mode must call dropLayout. The reference returned lasts until the layout is dropped or
// rebuilt.
const TextLayout& Label::layoutFor(double width, int lines) const {
  if (!layout_ || width != layoutWidth_ || lines != layoutLines_) {
    // layoutMode has already turned the truncating modes into WordWrap, so this flag is what still
    // tells the layout to end cut text with an ellipsis.
    const bool cutWithEllipsis = wraps() && lineBreakMode_ != LineBreakMode::WordWrap &&
                                 lineBreakMode_ != LineBreakMode::CharacterWrap && lineBreakMode_ != LineBreakMode::Clip;
    layout_ = std::make_unique<TextLayout>(text_, font_, width, layoutMode(), lines, cutWithEllipsis);
    layoutWidth_ = width;
    layoutLines_ = lines;
  }
  return *layout_;
}

Size Label::oneLineSize() const {
  if (!oneLineSize_) oneLineSize_ = font_.sizeWithText(text_);
  return *oneLineSize_;
}

Rect Label::textRectForBounds(const Rect& bounds, int numberOfLines) const {
  if (text_.empty()) return {bounds.origin, Size(0, 0)};
  Size need;
  if (wraps()) {
    need = layoutFor(bounds.width(), linesThatShow(bounds, numberOfLines)).size();
  } else {
    need = oneLineSize();
    // A single line may be cut down to the bounds, but not below the font's line height: a height
    // of 24 in bounds of 10 with a line height of 18 becomes 18.
    need.height = std::min(need.height, std::max(bounds.height(), font_.lineHeight()));
  }
  // Rounding down keeps the offset whole: 35 points of text in 40 start at 2. Text taller than the
  // bounds gets a negative offset and hangs over at both ends.
  const double y = bounds.y() + std::floor((bounds.height() - need.height) * 0.5);
  return {bounds.x(), y, std::min(need.width, bounds.width()), need.height};
}

Color Label::currentTextColor() const {
  // A clear highlight colour counts as not set, so the normal colour stays.
  Color c = highlighted_ && !highlightedTextColor_.isClear() ? highlightedTextColor_ : textColor_;
  // Dimming scales the colour's own alpha, so 0.8 becomes 0.36.
  if (!enabled_) c = c.withAlpha(c.alpha * 0.45);
  return c;
}

void Label::draw(Canvas& canvas, const Rect& rect) {
  if (text_.empty()) return;
  const TextLayout& layout = layoutFor(rect.width(), linesThatShow(rect, numberOfLines_));
  // Vertically centred; aligned across the whole width.
  double height = layout.size().height;
  if (!wraps()) height = std::min(height, std::max(rect.height(), font_.lineHeight()));
  // Takes the full width, not the text's, so that the alignment has room to work in.
  const Rect area(rect.x(), rect.y() + std::floor((rect.height() - height) * 0.5), rect.width(), height);
  const bool shadow = !shadowColor_.isClear();
  if (shadow) canvas.setTextShadow(shadowOffset_, shadowColor_);
  canvas.drawTextLayout(layout, area, currentTextColor(), alignment_);
  // The shadow is set on the canvas, so it is cleared here or text drawn later would get it too.
  if (shadow) canvas.clearTextShadow();
}

}  // namespace kes
