/*
 * Holds wrapped text that is edited only at its end, inside a scroll view whose content height
 * follows the text. Insertions and deletions both go through edit(), which asks the delegate,
 * changes the text, resizes the content, reports and finally scrolls to the caret. Measuring,
 * drawing and caret placement share the one cached layout, so they agree on where lines break.
 * Changes to text, font or box size must call updateContentSize() to keep the scrolling range
 * right.
 */
#include "Platform/UIKit/TextView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/Utf8Text.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UIKit/Pasteboard.h"

namespace kes {

namespace {
const Color kCaretColor = Color::rgb255(66, 107, 242);
constexpr double kCaretWidth = 2;

// Carriage returns of pasted text become plain line breaks.
std::string withPlainLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      out += '\n';
    }
  }
  return out;
}
}  // namespace

TextView::TextView() : TextView(Rect()) {}

TextView::TextView(const Rect& frame) : ScrollView(frame) {
  setShowsHorizontalScrollIndicator(false);
  updateContentSize();
}

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> delegate) {
  // Copied here before the move below gives the same delegate to the scroll view.
  textDelegate_ = delegate;
  ScrollView::setDelegate(std::move(delegate));
}

void TextView::setText(const std::string& text) {
  text_ = text;
  updateContentSize();
  setNeedsDisplay();
}

void TextView::setFont(const Font& font) {
  font_ = font;
  updateContentSize();
  setNeedsDisplay();
}

void TextView::setTextColor(const Color& color) {
  textColor_ = color;
  setNeedsDisplay();
}

void TextView::setEditable(bool editable) {
  editable_ = editable;
  if (!editable && isFirstResponder()) resignFirstResponder();
}

bool TextView::becomeFirstResponder() {
  // Returns early so that the delegate is not asked again while editing is already under way.
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  if (auto d = delegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
  return ScrollView::becomeFirstResponder();
}

bool TextView::canResignFirstResponder() const {
  auto d = delegate();
  return !d || d->textViewShouldEndEditing(const_cast<TextView&>(*this));
}

void TextView::didBecomeFirstResponder() {
  setNeedsDisplay();
  scrollCaretToVisible();
  if (auto d = delegate()) d->textViewDidBeginEditing(*this);
}

void TextView::didResignFirstResponder() {
  setNeedsDisplay();
  if (auto d = delegate()) d->textViewDidEndEditing(*this);
}

void TextView::tappedContentAt(Point) {
  if (!isFirstResponder()) becomeFirstResponder();
}

void TextView::insertText(const std::string& text) {
  const std::string typed = withPlainLineBreaks(text);
  if (typed.empty()) return;
  // Ranges count code points, not bytes; length 0 at the end of the text marks an insertion.
  edit({Utf8Text::codePointCount(text_), 0}, typed);
}

void TextView::deleteBackward() {
  if (text_.empty()) return;
  edit({Utf8Text::codePointCount(text_) - 1, 1}, "");
}

void TextView::paste() { insertText(Pasteboard::generalPasteboard().string()); }

// Every edit happens at the end of the text, where the caret stands.
void TextView::edit(TextRange range, const std::string& replacement) {
  // The delegate may release the view during its calls; this reference keeps it alive to the end
  // of the edit.
  auto keep = weak_from_this().lock();
  if (auto d = delegate(); d && !d->textViewShouldChangeTextInRange(*this, range, replacement)) return;
  if (range.length > 0) {
    // Removes one code point whatever the length says, which matches deleteBackward(), the only
    // caller passing a length above 0.
    text_.erase(Utf8Text::lastCodePointStart(text_));
  }
  text_ += replacement;
  updateContentSize();
  setNeedsDisplay();
  if (auto d = delegate()) d->textViewDidChange(*this);
  // Comes last so that it uses the new content size and anything the delegate changed in its
  // report.
  scrollCaretToVisible();
}

double TextView::textWidth() const { return std::max(0.0, bounds().width() - insets_.left - insets_.right); }

const TextLayout& TextView::layout() const {
  const double width = textWidth();
  // Comparing the inputs here means setters need not clear the cache. A rebuild destroys the old
  // layout, so the returned reference must not be held across a change.
  if (!layout_ || width != layoutWidth_ || !(font_ == layoutFont_) || text_ != layoutText_) {
    layout_ = std::make_unique<TextLayout>(text_, font_, width, LineBreakMode::WordWrap, 0);
    layoutText_ = text_;
    layoutFont_ = font_;
    layoutWidth_ = width;
  }
  return *layout_;
}

void TextView::updateContentSize() {
  const Size textSize = text_.empty() ? Size() : layout().size();
  // Empty text still takes one line: a line height of 20.3 with insets of 8 gives 36.3, rounded up
  // to 37.
  const double lines = std::max(textSize.height, font_.lineHeight());
  setContentSize({bounds().width(), std::ceil(lines + insets_.top + insets_.bottom)});
}

void TextView::boundsSizeDidChange() {
  ScrollView::boundsSizeDidChange();
  updateContentSize();
}

Rect TextView::caretRect() const {
  Rect caret = text_.empty() ? Rect(0, 0, 0, font_.lineHeight())
                             : layout().caretRectAtEnd();
  // A caret without height would be invisible, so it gets the font's line height.
  if (caret.height() <= 0) caret = Rect(caret.x(), caret.y(), 0, font_.lineHeight());
  // The caret may stand past the wrap width, for instance after trailing spaces, so x is capped:
  // in a 200-point box it is at most 8 + 184 = 192.
  return Rect(insets_.left + std::min(caret.x(), textWidth()), insets_.top + caret.y(), kCaretWidth, caret.height());
}

// Only while editing: the caret's line goes to the bottom edge when below it.
void TextView::scrollCaretToVisible() {
  if (!isFirstResponder()) return;
  const Rect caret = caretRect();
  const double bottom = caret.maxY() + insets_.bottom;
  const double top = contentOffset().y;
  if (bottom > top + bounds().height()) {
    // With a box 100 high at offset 0 and a caret ending at 128, bottom is 136 and the offset
    // becomes 36.
    setContentOffset({contentOffset().x, bottom - bounds().height()});
  } else if (caret.y() < top) {
    // A caret above the view is brought down with its top inset showing, but the offset never goes
    // below 0.
    setContentOffset({contentOffset().x, std::max(0.0, caret.y() - insets_.top)});
  }
}

void TextView::draw(Canvas& canvas, const Rect& rect) {
  ScrollView::draw(canvas, rect);
  if (!text_.empty()) {
    canvas.drawTextLayout(layout(), Rect(insets_.left, insets_.top, textWidth(), 0), textColor_, TextAlignment::Left);
  }
  if (isFirstResponder()) canvas.fillRect(caretRect(), kCaretColor);
}

}  // namespace kes
