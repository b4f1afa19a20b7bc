/*
 * Maps a page of the whole list to a dot within its group of ten and lays the marker over that
 * dot. setSelPage does this from pageCount_, so the count must be set first; setting the count
 * alone refreshes nothing.
 */
#include "Classes/Common/UIPageControlCustom.h"

#include <algorithm>

namespace {
constexpr int kGroup = 10;
constexpr double kMarkerSize = 14;
}  // namespace

UIPageControlCustom::UIPageControlCustom(const kes::Rect& frame, kes::View& BySuperView) {
  pageControl_ = std::make_shared<SystemPageControl>(frame);
  // A last group may hold a single dot, such as page 10 of 11, and it still has to show.
  pageControl_->setHidesForSinglePage(false);
  pageControl_->setDefersCurrentPageDisplay(true);
  numPageCtl_ = std::make_shared<NumberPageCtl>(kes::Rect(0, 0, kMarkerSize, kMarkerSize));
  numPageCtl_->setBackgroundColor(kes::Color::clearColor());
  numPageCtl_->setHidden(true);
  imgDot = kes::Image::imageNamed("unactive.png");
  BySuperView.addSubview(pageControl_);
  // Added after the page control so that the marker lies above the dots.
  BySuperView.addSubview(numPageCtl_);
}

void UIPageControlCustom::addTarget(std::weak_ptr<void> target, kes::Control::Action action,
                                    unsigned forControlEvents) {
  pageControl_->addTarget(std::move(target), forControlEvents, std::move(action));
}

void UIPageControlCustom::setSelPage(int page) {
  if (page >= pageCount_ || page < 0 || pageCount_ == 1) {
    pageControl_->setHidden(true);
    numPageCtl_->setHidden(true);
    return;
  }
  pageControl_->setHidden(false);
  numPageCtl_->setHidden(false);
  int dots = pageCount_;
  int place = page;
  // For page 23 of 25, group is 1, dots is 25 - 10 - 10 = 5 and place is 3. Below page 10 the
  // whole count is kept here and capped at ten afterwards.
  if (page >= kGroup) {
    const int group = (page - kGroup) / kGroup;
    dots = pageCount_ - kGroup - kGroup * group;
    place = (page - kGroup) % kGroup;
  }
  // The count goes first because setCurrentPage clamps to it, and calcMarkPos later reads both.
  pageControl_->setNumberOfPages(std::min(dots, kGroup));
  pageControl_->setCurrentPage(place);
  pageControl_->layoutIfNeeded();
  numPageCtl_->setNumber(page);
  numPageCtl_->setNeedsDisplay();
  numPageCtl_->setCenter(calcMarkPos());
  // setNumberOfPages has just rebuilt the dots with their plain picture, so imgDot must be put
  // back each time.
  updateDots();
}

double UIPageControlCustom::calcOnePtWidth() const { return pageControl_->sizeForNumberOfPages(1).width; }

kes::Point UIPageControlCustom::calcMarkPos() const {
  const kes::Rect frame = pageControl_->frame();
  const int dots = pageControl_->numberOfPages();
  const double oneDot = calcOnePtWidth();
  const double y = frame.midY();
  if (dots <= 1) return {frame.x() + (frame.width() - oneDot) / 2 + oneDot / 2, y};
  const double allDots = pageControl_->sizeForNumberOfPages(dots).width;
  // Distance between neighbouring dot middles: for ten dots (152 - 8) / 9 = 16. A single dot is
  // handled above, which avoids dividing by zero.
  const double step = (allDots - oneDot) / (dots - 1);
  return {frame.x() + (frame.width() - allDots) / 2 + step * pageControl_->currentPage() + oneDot / 2, y};
}

void UIPageControlCustom::updateDots() {
  for (const auto& dot : pageControl_->dots()) dot->setImage(imgDot);
}
