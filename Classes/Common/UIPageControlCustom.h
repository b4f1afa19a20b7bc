// A ten-dot page indicator with a numbered marker over the current dot:
// pages go in groups of ten, the dots show the current group, and the
// marker names the page (counted from 1 on its face). It puts a page
// control and its marker into the view it is given; that view owns them.
// Main thread only.
#pragma once

#include <memory>

#include "Classes/Common/NumberPageCtl.h"
#include "Classes/Common/SystemPageControl.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UIKit/Control.h"
#include "Platform/UIKit/View.h"

class UIPageControlCustom {
 public:
  UIPageControlCustom(const kes::Rect& frame, kes::View& BySuperView);

  int pageCount() const { return pageCount_; }
  void setPageCount(int count) { pageCount_ = count; }
  const std::shared_ptr<SystemPageControl>& pageControl() const { return pageControl_; }
  const std::shared_ptr<NumberPageCtl>& numPageCtl() const { return numPageCtl_; }

  void addTarget(std::weak_ptr<void> target, kes::Control::Action action, unsigned forControlEvents);
  // page counts from 0; out of range, or a single page, hides both views.
  void setSelPage(int page);

  kes::Point calcMarkPos() const;
  double calcOnePtWidth() const;

 private:
  void updateDots();

  int pageCount_ = 0;
  std::shared_ptr<SystemPageControl> pageControl_;
  std::shared_ptr<NumberPageCtl> numPageCtl_;
  kes::Image imgDot;
};
