/*
 * Keeps one line of text that grows and shrinks only at its end, and draws it with its border,
 * placeholder and caret. User input arrives through insertText(), deleteBackward() and paste();
 * each change updates the text first and then sends its event, so listeners read the new value.
 * The setters just store and redraw. Focus changes also redraw, since the caret is drawn only for
 * the first responder.
 */
#include "Platform/UIKit/TextField.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/Utf8Text.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UIKit/Pasteboard.h"
#include "Platform/UIKit/Touch.h"

namespace kes {

namespace {
const Color kPlaceholderColor = Color::colorWithWhite(0.7, 1);
}  // namespace

TextField::TextField() : TextField(Rect()) {}

TextField::TextField(const Rect& frame) : Control(frame) {}

void TextField::setText(const std::string& text) {
  text_ = text;
  setNeedsDisplay();
}
void TextField::setPlaceholder(const std::string& placeholder) {
  placeholder_ = placeholder;
  setNeedsDisplay();
}
void TextField::setFont(const Font& font) {
  font_ = font;
  setNeedsDisplay();
}
void TextField::setTextColor(const Color& color) {
  textColor_ = color;
  setNeedsDisplay();
}
void TextField::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  setNeedsDisplay();
}
void TextField::setBorderStyle(TextBorderStyle style) {
  borderStyle_ = style;
  setNeedsDisplay();
}

void TextField::endTrackingWithTouch(const Touch& touch, const Event&) {
  // A touch that lifts outside the field leaves the focus alone.
  if (isTouchInside() && !isFirstResponder()) becomeFirstResponder();
}

void TextField::didBecomeFirstResponder() {
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEventEditingDidBegin);
}

void TextField::didResignFirstResponder() {
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEventEditingDidEnd);
}

void TextField::insertText(const std::string& text) {
  // Only a lone line break counts as the return key; "ab\ncd" is taken as text and becomes "abcd".
  if (text == "\n") {
    returnKeyPressed();
    return;
  }
  // One line: line breaks inside pasted text are dropped.
  std::string typed;
  // Filtering byte by byte is sound in UTF-8, where no byte of a multi-byte character equals a
  // line break.
  std::copy_if(text.begin(), text.end(), std::back_inserter(typed), [](char c) { return c != '\n' && c != '\r'; });
  if (typed.empty()) return;
  text_ += typed;
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEventEditingChanged);
}

void TextField::deleteBackward() {
  if (text_.empty()) return;
  // Erases from the start of the last code point to the end, so a multi-byte character goes whole.
  text_.erase(Utf8Text::lastCodePointStart(text_));
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEventEditingChanged);
}

void TextField::paste() {
  const std::string& text = Pasteboard::generalPasteboard().string();
  // A pasteboard holding just a line break would otherwise act as the return key.
  if (text != "\n") insertText(text);
}

void TextField::returnKeyPressed() {
  // An action may drop the last outside reference to the field; this one keeps it alive until the
  // focus check below.
  auto keep = weak_from_this().lock();
  // Read before sending, because the actions may change who listens.
  const bool listened = (allControlEvents() & ControlEventEditingDidEndOnExit) != 0;
  sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
  if (listened && isFirstResponder()) resignFirstResponder();
}

Rect TextField::textRectForBounds(const Rect& bounds) const {
  // Any border takes 8 points from each side: a 200-point field leaves 184 for text, at full
  // height.
  const double inset = borderStyle_ == TextBorderStyle::None ? 0 : 8;
  return bounds.insetBy(inset, 0);
}

void TextField::drawBorder(Canvas& canvas, const Rect& rect) {
  if (borderStyle_ == TextBorderStyle::RoundedRect) {
    // The half-point inset keeps a 1-point stroke, centred on its path, within the rect.
    canvas.fillRoundedRect(rect.insetBy(0.5, 0.5), 6, Color::whiteColor());
    canvas.strokeRoundedRect(rect.insetBy(0.5, 0.5), 6, Color::colorWithWhite(0.6, 1), 1);
  } else if (borderStyle_ == TextBorderStyle::Line || borderStyle_ == TextBorderStyle::Bezel) {
    canvas.strokeRect(rect.insetBy(0.5, 0.5), Color::colorWithWhite(0.3, 1), 1);
  }
}

void TextField::draw(Canvas& canvas, const Rect& rect) {
  drawBorder(canvas, rect);
  const Rect area = textRectForBounds(rect);
  const bool empty = text_.empty();
  const std::string& shown = empty ? placeholder_ : text_;
  const double line = font_.lineHeight();
  const Rect lineRect(area.x(), area.y() + std::floor((area.height() - line) * 0.5), area.width(), line);
  canvas.save();
  canvas.clipToRect(area);
  Size drawn;
  if (!shown.empty())
    drawn = canvas.drawText(shown, lineRect, font_, empty ? kPlaceholderColor : textColor_, alignment_,
                            LineBreakMode::Clip, 1);
  if (isFirstResponder()) {
    // The caret stands after the text (or at the start over a placeholder).
    double x = lineRect.x() + (empty ? 0 : std::min(drawn.width, lineRect.width() - 2));
    if (alignment_ == TextAlignment::Center) x = lineRect.midX() + (empty ? 0 : drawn.width * 0.5);
    if (alignment_ == TextAlignment::Right) x = lineRect.maxX() - 2;
    canvas.fillRect(Rect(x, lineRect.y(), 2, line), Color::rgb255(66, 107, 242));
  }
  canvas.restore();
}

}  // namespace kes
