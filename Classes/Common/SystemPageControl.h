// A row of page dots centred in its bounds, one per page, as the system
// page control draws them: 8-point dots 8 points apart. A tap left or right
// of the current dot steps one page and sends ControlEventValueChanged.
// It stands in for the platform page control under UIPageControlCustom;
// the dots are image views so their owner can give them its own picture.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Graphics/Size.h"
#include "Platform/UIKit/Control.h"
#include "Platform/UIKit/ImageView.h"

class SystemPageControl : public kes::Control {
 public:
  explicit SystemPageControl(const kes::Rect& frame);

  static constexpr double kDotSize = 8;
  static constexpr double kDotGap = 8;

  int numberOfPages() const { return numberOfPages_; }
  void setNumberOfPages(int pages);
  int currentPage() const { return currentPage_; }
  void setCurrentPage(int page);
  bool hidesForSinglePage() const { return hidesForSinglePage_; }
  void setHidesForSinglePage(bool hides);
  bool defersCurrentPageDisplay() const { return defersCurrentPageDisplay_; }
  void setDefersCurrentPageDisplay(bool defers) { defersCurrentPageDisplay_ = defers; }

  // The width the dots of that many pages take, and the standard height.
  kes::Size sizeForNumberOfPages(int pages) const;
  const std::vector<std::shared_ptr<kes::ImageView>>& dots() const { return dots_; }

  void layoutSubviews() override;
  void endTrackingWithTouch(const kes::Touch& touch, const kes::Event& event) override;

 private:
  void rebuildDots();
  void updateVisibility();
  double firstDotX() const;

  int numberOfPages_ = 0;
  int currentPage_ = 0;
  bool hidesForSinglePage_ = false;
  bool defersCurrentPageDisplay_ = false;
  std::vector<std::shared_ptr<kes::ImageView>> dots_;
};
