/*
 * Keeps a page count, a current page and one image view per page in step. Changing the count
 * rebuilds the dots and requests a layout, which places the row from firstDotX; taps are measured
 * against the same geometry. Setting the page from code sends no event, while a tap that changes
 * the page does.
 */
#include "Classes/Common/SystemPageControl.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Canvas.h"
#include "Platform/UIKit/Touch.h"

namespace {
constexpr double kStandardHeight = 36;

kes::Image plainDot() {
  kes::Image dot = kes::Image::blank(static_cast<int>(SystemPageControl::kDotSize),
                                     static_cast<int>(SystemPageControl::kDotSize));
  kes::Canvas canvas(dot);
  canvas.fillEllipse({0, 0, SystemPageControl::kDotSize, SystemPageControl::kDotSize},
                     kes::Color::whiteColor().withAlpha(0.6));
  return dot;
}
}  // namespace

SystemPageControl::SystemPageControl(const kes::Rect& frame) : kes::Control(frame) {}

void SystemPageControl::setNumberOfPages(int pages) {
  numberOfPages_ = std::max(pages, 0);
  // With no pages the upper bound would be -1, and std::clamp needs low <= high, so the inner max
  // holds the page at 0.
  currentPage_ = std::clamp(currentPage_, 0, std::max(numberOfPages_ - 1, 0));
  rebuildDots();
}

void SystemPageControl::setCurrentPage(int page) {
  currentPage_ = std::clamp(page, 0, std::max(numberOfPages_ - 1, 0));
  setNeedsDisplay();
}

void SystemPageControl::setHidesForSinglePage(bool hides) {
  hidesForSinglePage_ = hides;
  updateVisibility();
}

kes::Size SystemPageControl::sizeForNumberOfPages(int pages) const {
  const int n = std::max(pages, 0);
  // A gap lies only between dots: ten pages take 10 * 8 + 9 * 8 = 152.
  return {n * kDotSize + std::max(n - 1, 0) * kDotGap, kStandardHeight};
}

void SystemPageControl::rebuildDots() {
  for (auto& dot : dots_) dot->removeFromSuperview();
  dots_.clear();
  const kes::Image picture = plainDot();
  for (int i = 0; i < numberOfPages_; ++i) {
    auto dot = std::make_shared<kes::ImageView>(picture);
    dots_.push_back(dot);
    addSubview(dot);
  }
  updateVisibility();
  setNeedsLayout();
}

void SystemPageControl::updateVisibility() {
  const bool hideDots = hidesForSinglePage_ && numberOfPages_ <= 1;
  for (auto& dot : dots_) dot->setHidden(hideDots);
}

double SystemPageControl::firstDotX() const {
  return (bounds().width() - sizeForNumberOfPages(numberOfPages_).width) * 0.5;
}

void SystemPageControl::layoutSubviews() {
  // Rounds down to a whole point: a height of 37 gives 14.5, so the dots sit at 14.
  const double y = std::floor((bounds().height() - kDotSize) * 0.5);
  for (size_t i = 0; i < dots_.size(); ++i)
    dots_[i]->setFrame({firstDotX() + i * (kDotSize + kDotGap), y, kDotSize, kDotSize});
}

void SystemPageControl::endTrackingWithTouch(const kes::Touch& touch, const kes::Event&) {
  if (numberOfPages_ < 2 || !isTouchInside()) return;
  const double x = touch.locationInView(this).x;
  // In bounds 200 wide with ten pages the row starts at 24, so the middle of page 3 is 24 + 3 * 16
  // + 4 = 76.
  const double currentMiddle = firstDotX() + currentPage_ * (kDotSize + kDotGap) + kDotSize * 0.5;
  // A tap exactly on the middle steps back. At either end the clamp returns the current page, and
  // no event is sent.
  const int next = std::clamp(currentPage_ + (x > currentMiddle ? 1 : -1), 0, numberOfPages_ - 1);
  if (next == currentPage_) return;
  // Stored before the event goes out, so a target that reads currentPage gets the new page.
  currentPage_ = next;
  sendActionsForControlEvents(kes::ControlEventValueChanged);
}
