/*
 * Builds a search bar from two stacked subviews, a drawn grey band and a text field with its own
 * border and text area. The constructor creates both, and layoutSubviews() places them from the
 * current bounds. The bar holds its own reference to each, so taking the band out of the view tree
 * does not destroy it.
 */
#include "Platform/UIKit/SearchBar.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Canvas.h"

namespace kes {

namespace {
constexpr double kMargin = 6;
constexpr double kIconRoom = 26;

// The band: a light-to-darker grey gradient with a hairline at the bottom.
class SearchBarBackground : public View {
 public:
  SearchBarBackground() { setUserInteractionEnabled(false); }
  void draw(Canvas& canvas, const Rect& rect) override {
    canvas.fillLinearGradient(rect, Point(0, rect.y()), Point(0, rect.maxY()),
                              {{0.0, Color::colorWithWhite(0.85, 1)}, {1.0, Color::colorWithWhite(0.7, 1)}});
    canvas.fillRect(Rect(rect.x(), rect.maxY() - 1, rect.width(), 1), Color::colorWithWhite(0.55, 1));
  }
};

// The rounded field with the magnifier at its left.
class SearchField : public TextField {
 public:
  SearchField() {
    setBorderStyle(TextBorderStyle::RoundedRect);
    setFont(Font::systemFontOfSize(14));
    setReturnKeyType(ReturnKeyType::Search);
  }
  // Text starts after the 26 points kept for the magnifier and stops 8 short of the right edge: a
  // 308 wide field leaves 274. Below 34 the width stays at 0 instead of going negative.
  Rect textRectForBounds(const Rect& bounds) const override {
    return Rect(bounds.x() + kIconRoom, bounds.y(), std::max(0.0, bounds.width() - kIconRoom - 8), bounds.height());
  }
  void drawBorder(Canvas& canvas, const Rect& rect) override {
    if (borderStyle() != TextBorderStyle::RoundedRect) {
      TextField::drawBorder(canvas, rect);
      return;
    }
    const double r = rect.height() * 0.5;
    canvas.fillRoundedRect(rect.insetBy(0.5, 0.5), r, Color::whiteColor());
    canvas.strokeRoundedRect(rect.insetBy(0.5, 0.5), r, Color::colorWithWhite(0.6, 1), 1);
    const Color grey = Color::colorWithWhite(0.55, 1);
    const double cy = rect.midY() - 1, cx = rect.x() + 13;
    canvas.strokeRoundedRect(Rect(cx - 5, cy - 5, 10, 10), 5, grey, 1.5);
    canvas.strokeLine(Point(cx + 3.5, cy + 3.5), Point(cx + 7, cy + 7), grey, 2);
  }
};
}  // namespace

SearchBar::SearchBar() : SearchBar(Rect(0, 0, 320, 44)) {}

SearchBar::SearchBar(const Rect& frame) : View(frame) {
  background_ = std::make_shared<SearchBarBackground>();
  field_ = std::make_shared<SearchField>();
  addSubview(background_);
  addSubview(field_);
}

std::shared_ptr<View> SearchBar::backgroundView() const {
  // background_ stays set after the band is removed, so its superview tells whether it is still
  // part of the bar.
  return background_ && background_->superview() == this ? background_ : nullptr;
}

void SearchBar::layoutSubviews() {
  const Rect b = bounds();
  if (background_) background_->setFrame(b);
  const double h = std::min(kFieldHeight, b.height());
  // At 320 x 44 the field lands at (6, 6), 308 x 31; the spare 6.5 above it is floored to a whole
  // point.
  field_->setFrame(Rect(kMargin, std::floor((b.height() - h) * 0.5), std::max(0.0, b.width() - 2 * kMargin), h));
}

}  // namespace kes
