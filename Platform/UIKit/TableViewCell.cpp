/*
 * Builds a table row out of stacked views and keeps its look in step with its state. The labels
 * are created the first time they are asked for, inside the content view, and layoutSubviews()
 * places whatever exists by then. Changes to selection, highlight or selection style all pass
 * through refreshSelection(), which shows or hides the selected background, relights the labels
 * and asks for a redraw. draw() then paints only what no subview covers: the plain selection fill
 * and the separator.
 */
#include "Platform/UIKit/TableViewCell.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Canvas.h"

namespace kes {

namespace {
constexpr double kLabelInset = 10;

// Any style but Gray gives blue; None never gets here because draw() asks showsSelection() first.
Color selectionFill(TableViewCellSelectionStyle style) {
  return style == TableViewCellSelectionStyle::Gray ? Color::colorWithWhite(0.75, 1) : Color::rgb255(5, 140, 245);
}

std::shared_ptr<Label> makeCellLabel(const Font& font, const Color& color) {
  auto label = std::make_shared<Label>();
  // A clear background lets the selection fill behind the label show through.
  label->setBackgroundColor(Color::clearColor());
  label->setFont(font);
  label->setTextColor(color);
  label->setHighlightedTextColor(Color::whiteColor());
  return label;
}
}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : View(Rect(0, 0, 320, 44)), style_(style), reuseIdentifier_(reuseIdentifier) {
  contentView_ = std::make_shared<View>(bounds());
  addSubview(contentView_);
}

Label& TableViewCell::textLabel() {
  if (!textLabel_) {
    textLabel_ = makeCellLabel(Font::boldSystemFontOfSize(style_ == TableViewCellStyle::Subtitle ? 18 : 20),
                               Color::blackColor());
    contentView_->addSubview(textLabel_);
    // The cell may already be selected when the label is first made, so the new label must pick up
    // the lit state.
    refreshSelection();
    setNeedsLayout();
  }
  return *textLabel_;
}

Label* TableViewCell::detailTextLabel() {
  if (style_ == TableViewCellStyle::Default) return nullptr;
  if (!detailTextLabel_) {
    detailTextLabel_ = makeCellLabel(Font::systemFontOfSize(14), Color::grayColor());
    contentView_->addSubview(detailTextLabel_);
    refreshSelection();
    setNeedsLayout();
  }
  return detailTextLabel_.get();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  // Index 0 keeps this view behind the selected background and the content view, whichever of the
  // backgrounds is set first.
  if (backgroundView_) insertSubviewAtIndex(backgroundView_, 0);
  setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
  if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
  selectedBackgroundView_ = std::move(view);
  if (selectedBackgroundView_) {
    insertSubviewBelowSubview(selectedBackgroundView_, contentView_.get());
    // The selected background is decoration and must not take touches.
    selectedBackgroundView_->setUserInteractionEnabled(false);
  }
  refreshSelection();
  setNeedsLayout();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
  selectionStyle_ = style;
  refreshSelection();
}

void TableViewCell::setSelected(bool selected, bool) {
  selected_ = selected;
  refreshSelection();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
  highlighted_ = highlighted;
  refreshSelection();
}

void TableViewCell::prepareForReuse() {
  // The fields are written directly, so overrides of setSelected() and setHighlighted() do not run
  // here.
  selected_ = false;
  highlighted_ = false;
  refreshSelection();
}

bool TableViewCell::showsSelection() const {
  return (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
}

void TableViewCell::refreshSelection() {
  const bool lit = showsSelection();
  if (selectedBackgroundView_) selectedBackgroundView_->setHidden(!lit);
  if (textLabel_) textLabel_->setHighlighted(lit);
  if (detailTextLabel_) detailTextLabel_->setHighlighted(lit);
  setNeedsDisplay();
}

void TableViewCell::setSeparator(bool shown, const Color& color) {
  separator_ = shown;
  separatorColor_ = color;
  setNeedsDisplay();
}

void TableViewCell::layoutSubviews() {
  const Rect b = bounds();
  contentView_->setFrame(b);
  if (backgroundView_) backgroundView_->setFrame(b);
  if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);
  const Rect inner(kLabelInset, 0, std::max(0.0, b.width() - 2 * kLabelInset), b.height());
  if (style_ == TableViewCellStyle::Subtitle && detailTextLabel_) {
    const double top = textLabel_ ? textLabel_->font().lineHeight() : 0;
    const double bottom = detailTextLabel_->font().lineHeight();
    // The two lines are centred as one block: in a 44-point cell with line heights 22 and 18, y is
    // 2 and the detail line starts at 24. Without a text label, top is 0 and the detail line is
    // centred alone.
    const double y = std::floor((b.height() - top - bottom) * 0.5);
    if (textLabel_) textLabel_->setFrame(Rect(inner.x(), y, inner.width(), top));
    detailTextLabel_->setFrame(Rect(inner.x(), y + top, inner.width(), bottom));
  } else if (textLabel_) {
    textLabel_->setFrame(inner);
  }
}

void TableViewCell::draw(Canvas& canvas, const Rect& rect) {
  if (showsSelection() && !selectedBackgroundView_) canvas.fillRect(rect, selectionFill(selectionStyle_));
  // Drawn after the fill so that it stays visible on a selected row; at height 44 it covers 43 to
  // 44.
  if (separator_) canvas.fillRect(Rect(rect.x(), rect.maxY() - 1, rect.width(), 1), separatorColor_);
}

}  // namespace kes
