// The page control of the paged screens: a ruler of tick units along the
// bottom of the screen with a numbered indicator standing on the current
// page. Tapping or dragging along the ruler picks a page; while the finger
// is down a bubble above the indicator shows the page under it, and a clear
// mask is laid over the rest of the superview. On release the control moves
// to the chosen page and sends ControlEventValueChanged when the page
// changed. Pages count from 1. The control owns its indicator and label;
// the mask and the bubble belong to the superview while a drag lasts.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Control.h"
#include "Platform/UIKit/Label.h"

class KesSliderPageControl : public kes::Control {
 public:
  // initWithCenter: the standard 447 x 44 control centred near the point.
  explicit KesSliderPageControl(kes::Point center);
  // Starts hidden, with 25 pages and page 1.
  explicit KesSliderPageControl(const kes::Rect& frame);

  static kes::Rect frameWithCenter(kes::Point center);

  int numberOfPages() const { return numberOfPages_; }
  // 0 or less counts as 1; the control shows itself only with more than one page.
  void setNumberOfPages(int pages);
  int currentPage() const { return currentPage_; }
  // 0 or less counts as 1; sends no event.
  void setCurrentPage(int page) { setCurrentPage(page, true); }
  void setCurrentPage(int page, bool withAnimation);

  bool needShowHint() const { return needShowHint_; }
  void setNeedShowHint(bool show);

  // Ruler geometry in the control's own coordinates.
  int numberOfScaleUnit() const;
  double rulingScaleWidth() const;
  double rulingScaleLeft() const;
  double rulingScaleRight() const;
  double pageStepLength() const;

  kes::Rect spliderRectWithPageIndex(int page) const;
  int pageNumWithTouchPoint(double x) const;
  double newXPositionOfIndication(double x) const;
  kes::Rect rectOfHintView(kes::Point point) const;

  // Picture names and label frame of the indicator's face for a page.
  static std::string indicatorImageName(int page, bool ifPressed);
  static double indicatorRealWidth(int page);
  static double indicatorLabelLeftGap(int page);
  static double indicatorLabelTopGap() { return 8; }

  const kes::Button& sliderIndicator() const { return *sliderIndicator_; }
  const kes::Label& indicatorNumLabel() const { return *indicatorNumLabel_; }
  // The mask and the bubble while a drag is on, else nullptr.
  std::shared_ptr<kes::View> maskView() const { return maskView_.lock(); }
  std::shared_ptr<kes::Button> hintView() const { return hintView_.lock(); }
  bool isDragged() const { return bDraged_; }

  void draw(kes::Canvas& canvas, const kes::Rect& rect) override;
  void touchesBegan(const kes::TouchSet& touches, const kes::Event& event) override;
  void touchesMoved(const kes::TouchSet& touches, const kes::Event& event) override;
  void touchesEnded(const kes::TouchSet& touches, const kes::Event& event) override;
  void touchesCancelled(const kes::TouchSet& touches, const kes::Event& event) override;

 private:
  void initSliderIndicator();
  void prepareIndicator(int page);
  void setIndicatorImage(int page, bool ifPressed);
  void setIndicatorText(int page);
  void moveToTouchPoint(kes::Point point);
  void showPageHintView(kes::Point point);
  void showMaskView(bool show);
  void removeMaskView();
  void showIndicatorNumber(bool show);
  void showSelf(bool show);
  void beginDragIfNeeded();
  void finishTouch(const kes::TouchSet& touches);
  int pageChosenAt(double x) const;
  kes::Point touchPoint(const kes::TouchSet& touches) const;

  int numberOfPages_ = 1;
  int currentPage_ = 1;
  std::shared_ptr<kes::Button> sliderIndicator_;
  std::weak_ptr<kes::View> maskView_;
  std::shared_ptr<kes::Label> indicatorNumLabel_;
  std::weak_ptr<kes::Button> hintView_;
  int touchBeginPage_ = 1;
  int pageHintNumber_ = 1;
  bool needShowHint_ = true;
  bool bDraged_ = false;
};
