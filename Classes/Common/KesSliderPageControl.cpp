/*
 * A page picker drawn as a ruler with an indicator that follows the finger. The ruler methods turn
 * pages into positions and back, all from the page count and the width of the bounds. A touch on
 * or near the ruler starts a drag, which lays a mask and a number bubble into the parent view
 * below the control; each move updates the bubble's page, and the release picks that page or goes
 * back to the old one. Only a release that changes the page sends the value-changed event; setting
 * the page from code sends none.
 */
#include "Classes/Common/KesSliderPageControl.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UIKit/Touch.h"

namespace {
constexpr double kUnitWidth = 15;
constexpr double kUnitHeight = 7;
constexpr int kMostUnits = 25;
constexpr double kIndicatorWidth = 54;
constexpr double kIndicatorHeight = 36;
constexpr double kIndicatorHalf = 27;
constexpr double kHintWidth = 48;
constexpr double kHintHeight = 50;
constexpr double kTouchMargin = 40;    // how far beside the ruler a touch still counts
constexpr double kCancelHeight = 30;   // a release this far above the control cancels
constexpr double kMaskAlpha = 0.4;

// The face of the indicator for the number of digits of a page.
struct IndicatorFace {
  const char* picture;
  const char* pressedPicture;
  // The gap on both sides plus the label fills the 54 points of the indicator, as in 19 + 16 + 19,
  // which centres the number. A change to one value needs the other changed too.
  double leftGap;
  double labelWidth;
};

// The steps follow the digits except near the top: 9991 to 9999 already take the five-digit
// picture but keep the four-digit label. So 42 gives a label 16 wide, 250 gives 22, 9995 gives 28
// and 10000 gives 34.
IndicatorFace faceForPage(int page) {
  if (page < 100) return {"indicator_1&2bit.png", "indicator_1&2bit_pressed.png", 19, 16};
  if (page < 1000) return {"indicator_3bit.png", "indicator_3bit_press.png", 16, 22};
  if (page <= 9990) return {"indicator_4bit.png", "indicator_4bit_press.png", 13, 28};
  if (page < 10000) return {"indicator_5bit.png", "indicator_5bit_press.png", 13, 28};
  return {"indicator_5bit.png", "indicator_5bit_press.png", 10, 34};
}
}  // namespace

KesSliderPageControl::KesSliderPageControl(kes::Point center) : KesSliderPageControl(frameWithCenter(center)) {}

KesSliderPageControl::KesSliderPageControl(const kes::Rect& frame) : kes::Control(frame) {
  setBackgroundColor(kes::Color::clearColor());
  // Comes first, as setting the count or the page moves the indicator and would otherwise meet a
  // null pointer.
  initSliderIndicator();
  setNumberOfPages(kMostUnits);
  setCurrentPage(1, false);
  bDraged_ = false;
  needShowHint_ = true;
  // Stays last: setNumberOfPages(25) above has just made the control visible. It appears once a
  // caller sets more than one page.
  setHidden(true);
}

kes::Rect KesSliderPageControl::frameWithCenter(kes::Point center) {
  // Half of 447 by 44 is taken off the centre, then rounded down: (512, 700) gives the origin
  // (288, 678).
  return {std::floor(center.x - 223.5), std::floor(center.y - 22), 447, 44};
}

void KesSliderPageControl::initSliderIndicator() {
  sliderIndicator_ = std::make_shared<kes::Button>(kes::Rect(0, 0, kIndicatorWidth, kIndicatorHeight));
  sliderIndicator_->setBackgroundColor(kes::Color::clearColor());
  // Touches on the indicator must fall through to the control, whose touch methods do the
  // dragging.
  sliderIndicator_->setUserInteractionEnabled(false);
  indicatorNumLabel_ = std::make_shared<kes::Label>();
  indicatorNumLabel_->setFont(kes::Font::systemFontOfSize(12));
  indicatorNumLabel_->setTextColor(kes::Color::whiteColor());
  indicatorNumLabel_->setTextAlignment(kes::TextAlignment::Center);
  indicatorNumLabel_->setBackgroundColor(kes::Color::clearColor());
  sliderIndicator_->addSubview(indicatorNumLabel_);
  addSubview(sliderIndicator_);
}

// --- Pages ---

void KesSliderPageControl::setNumberOfPages(int pages) {
  // At least 1, so pageStepLength never divides by zero.
  numberOfPages_ = pages > 0 ? pages : 1;
  setNeedsDisplay();
  // The step length depends on the count, so the indicator has to be placed again even for the
  // same page.
  setCurrentPage(currentPage_, false);
  showSelf(numberOfPages_ > 1);
}

void KesSliderPageControl::setCurrentPage(int page, bool withAnimation) {
  currentPage_ = page > 0 ? page : 1;
  // A copy for the closure, so that it places the page asked for here.
  const int shown = currentPage_;
  if (!withAnimation) {
    prepareIndicator(shown);
    return;
  }
  kes::View::animate(kes::Animator::defaultDuration(), 0, kes::AnimationOptionCurveEaseInOut,
                     [this, shown] { prepareIndicator(shown); });
}

void KesSliderPageControl::showSelf(bool show) {
  // The two are equal exactly when the control is in the wrong state, so setHidden is called only
  // for a real change.
  if (isHidden() == show) setHidden(!show);
}

// Turning the bubble off clears one that is on screen at once; turning it on takes effect at the
// next touch that updates it.
void KesSliderPageControl::setNeedShowHint(bool show) {
  needShowHint_ = show;
  if (show) return;
  if (auto hint = hintView()) {
    hint->setHidden(true);
    hint->setTitle("", kes::ControlStateNormal);
  }
}

// --- Ruler geometry ---

int KesSliderPageControl::numberOfScaleUnit() const { return std::min(numberOfPages_, kMostUnits); }

double KesSliderPageControl::rulingScaleWidth() const { return kUnitWidth * numberOfScaleUnit(); }

double KesSliderPageControl::rulingScaleLeft() const {
  return std::fabs(bounds().width() - rulingScaleWidth()) * 0.5;
}

double KesSliderPageControl::rulingScaleRight() const { return rulingScaleLeft() + rulingScaleWidth(); }

double KesSliderPageControl::pageStepLength() const { return rulingScaleWidth() / numberOfPages_; }

kes::Rect KesSliderPageControl::spliderRectWithPageIndex(int page) const {
  // The middle of the page's step. With 100 pages in a width of 447 the ruler starts at 36, so
  // page 50 has its middle at 221.625 and the indicator starts at floor(195.125) = 195.
  const double middle = rulingScaleLeft() + pageStepLength() * (page - 0.5);
  return {std::floor(middle - kIndicatorHalf + 0.5), bounds().height() - kIndicatorHeight, kIndicatorWidth,
          kIndicatorHeight};
}

// Finds the first page whose right edge is not left of x. With 100 pages and the ruler at 36, x =
// 100 lies past page 17 (99.75) and gives page 18 (103.5). Left of the ruler gives 1, right of it
// the last page.
int KesSliderPageControl::pageNumWithTouchPoint(double x) const {
  const double left = rulingScaleLeft();
  const double step = pageStepLength();
  for (int i = 1; i <= numberOfPages_; ++i) {
    if (x <= left + i * step) return i;
  }
  return numberOfPages_;
}

// The indicator's left edge for a finger at x, held so that its middle stays between the middles
// of the first and last page. With 100 pages in a width of 447, x = 100 gives 99 - 27 = 72, and x
// = 20 is held at 11.
double KesSliderPageControl::newXPositionOfIndication(double x) const {
  const double t = x - 1;
  const double halfStep = pageStepLength() * 0.5;
  const double firstMiddle = rulingScaleLeft() + halfStep;
  const double lastMiddle = rulingScaleRight() - halfStep;
  if (t < firstMiddle) return std::floor(firstMiddle - kIndicatorHalf) + 1;
  if (t > lastMiddle) return std::floor(lastMiddle - kIndicatorHalf) + 1;
  return t - kIndicatorHalf;
}

int KesSliderPageControl::pageChosenAt(double x) const {
  const double t = x - 1;
  const double halfStep = pageStepLength() * 0.5;
  if (t < rulingScaleLeft() + halfStep) return 1;
  if (t > rulingScaleRight() - halfStep) return numberOfPages_;
  // Between the ends the page is not worked out again: it is the one showPageHintView stored last,
  // so the user gets the number seen in the bubble.
  return pageHintNumber_;
}

kes::Rect KesSliderPageControl::rectOfHintView(kes::Point point) const {
  const double superHeight = superview() ? superview()->bounds().height() : 0;
  // In the parent's coordinates, as the bubble is a sibling of the control. Half the indicator is
  // added and half the bubble taken off to centre one over the other. The bubble ends 33 points
  // above the parent's bottom edge.
  const double x = std::floor(frame().x() + newXPositionOfIndication(point.x) + kIndicatorHalf - kHintWidth * 0.5) + 1;
  return {x, std::floor(superHeight - 83), kHintWidth, kHintHeight};
}

// --- The indicator ---

std::string KesSliderPageControl::indicatorImageName(int page, bool ifPressed) {
  const IndicatorFace face = faceForPage(page);
  return ifPressed ? face.pressedPicture : face.picture;
}

double KesSliderPageControl::indicatorRealWidth(int page) { return faceForPage(page).labelWidth; }

double KesSliderPageControl::indicatorLabelLeftGap(int page) { return faceForPage(page).leftGap; }

// Stands the indicator on a page with the matching picture and number. This also undoes a drag,
// which moves the indicator freely.
void KesSliderPageControl::prepareIndicator(int page) {
  sliderIndicator_->setFrame(spliderRectWithPageIndex(page));
  setIndicatorImage(page, false);
  setIndicatorText(page);
}

void KesSliderPageControl::setIndicatorImage(int page, bool ifPressed) {
  sliderIndicator_->setImage(kes::Image::imageNamed(indicatorImageName(page, ifPressed)), kes::ControlStateNormal);
}

void KesSliderPageControl::setIndicatorText(int page) {
  indicatorNumLabel_->setFrame({indicatorLabelLeftGap(page), indicatorLabelTopGap(), indicatorRealWidth(page), 15});
  indicatorNumLabel_->setText(std::to_string(page));
}

void KesSliderPageControl::showIndicatorNumber(bool show) { indicatorNumLabel_->setHidden(!show); }

void KesSliderPageControl::moveToTouchPoint(kes::Point point) {
  kes::Rect frame = sliderIndicator_->frame();
  // Only x changes. The number is not updated during a drag, which is why touchesBegan hides it.
  frame.origin.x = newXPositionOfIndication(point.x);
  sliderIndicator_->setFrame(frame);
}

// --- Mask and bubble ---

void KesSliderPageControl::showPageHintView(kes::Point point) {
  // Stored before the checks below, because pageChosenAt needs it even when the bubble is switched
  // off or was never made.
  pageHintNumber_ = pageNumWithTouchPoint(point.x);
  auto hint = hintView();
  if (!hint) return;
  if (needShowHint_) {
    hint->setFrame(rectOfHintView(point));
    hint->setHidden(false);
    hint->setTitle(std::to_string(pageHintNumber_), kes::ControlStateNormal);
  } else {
    hint->setHidden(true);
    hint->setTitle("", kes::ControlStateNormal);
  }
}

void KesSliderPageControl::showMaskView(bool show) {
  if (!show) {
    // Hiding only makes the mask transparent; removeMaskView takes the views out of the parent.
    if (auto mask = maskView()) mask->setAlpha(0);
    return;
  }
  kes::View* parent = superview();
  if (!parent) return;   // nothing to lay the mask over
  auto mask = std::make_shared<kes::View>(parent->bounds());
  mask->setBackgroundColor(kes::Color::clearColor());
  // Below the control, so the ruler and indicator stay on top. The bubble is put in the same way
  // afterwards and so lies between the mask and the control.
  parent->insertSubviewBelowSubview(mask, this);
  maskView_ = mask;

  auto hint = std::make_shared<kes::Button>();
  hint->setUserInteractionEnabled(false);
  hint->titleLabel().setFont(kes::Font::boldSystemFontOfSize(15));
  hint->titleLabel().setTextAlignment(kes::TextAlignment::Center);
  hint->setTitleColor(kes::Color::whiteColor(), kes::ControlStateNormal);
  hint->setBackgroundImage(kes::Image::imageNamed("page_num_hint.png"), kes::ControlStateNormal);
  hint->setBackgroundColor(kes::Color::clearColor());
  parent->insertSubviewBelowSubview(hint, this);
  hintView_ = hint;
  mask->setAlpha(kMaskAlpha);
}

void KesSliderPageControl::removeMaskView() {
  if (auto mask = maskView()) mask->removeFromSuperview();
  if (auto hint = hintView()) hint->removeFromSuperview();
  maskView_.reset();
  hintView_.reset();
}

void KesSliderPageControl::beginDragIfNeeded() {
  // Both touchesBegan and touchesMoved come here, so the flag keeps a second mask and bubble from
  // being laid in the same drag.
  if (bDraged_) return;
  showMaskView(true);
  bDraged_ = true;
}

// --- Touches ---

kes::Point KesSliderPageControl::touchPoint(const kes::TouchSet& touches) const {
  return touches.empty() ? kes::Point() : touches.front()->locationInView(this);
}

void KesSliderPageControl::draw(kes::Canvas& canvas, const kes::Rect& rect) {
  const kes::Image unit = kes::Image::imageNamed("scale_plate_unit.png");
  const kes::Image tail = kes::Image::imageNamed("scale_plate_tail.png");
  const double y = rect.height() - 25;
  const double left = rulingScaleLeft();
  double lastX = 0;
  for (int i = 0; i < numberOfScaleUnit(); ++i) {
    // Whole points keep the units sharp. With 25 units in a width of 447 they start at 36, 51 and
    // so on to 396, and the tail follows at 411.
    lastX = std::trunc(left + kUnitWidth * i);
    canvas.drawImage(unit, {lastX, y, kUnitWidth, kUnitHeight});
  }
  canvas.drawImage(tail, {lastX + kUnitWidth, y, kUnitWidth, kUnitHeight});
}

void KesSliderPageControl::touchesBegan(const kes::TouchSet& touches, const kes::Event& event) {
  const kes::Point point = touchPoint(touches);
  showIndicatorNumber(false);
  // Kept for finishTouch, which returns to it when the release cancels.
  touchBeginPage_ = currentPage_;
  const double left = rulingScaleLeft();
  const double right = rulingScaleRight();
  if (point.x > left && point.x < right) {
    beginDragIfNeeded();
    showPageHintView(point);
    moveToTouchPoint(point);
  }
  // The margin counts too, but a touch there only moves the indicator; the mask and bubble wait
  // for the first move. For 2 pages in a width of 447 the ruler is 208.5 to 238.5, so touches from
  // 168.5 to 278.5 count.
  if (point.x >= left - kTouchMargin && point.x <= right + kTouchMargin) {
    moveToTouchPoint(point);
    kes::Control::touchesBegan(touches, event);
  }
}

void KesSliderPageControl::touchesMoved(const kes::TouchSet& touches, const kes::Event& event) {
  const kes::Point point = touchPoint(touches);
  // Beyond the margin nothing is updated, so the indicator and the stored page stay as the last
  // counted move left them.
  if (point.x > rulingScaleLeft() - kTouchMargin && point.x < rulingScaleRight() + kTouchMargin) {
    beginDragIfNeeded();
    showPageHintView(point);
    moveToTouchPoint(point);
    kes::Control::touchesMoved(touches, event);
  }
  // At y = -190 the alpha is down to 0.2; further than -340 the formula turns negative, hence the
  // floor of 0.
  if (point.y < -kTouchMargin && bDraged_) {
    // The mask fades as the finger leaves upwards, gone 340 points above.
    const double alpha = kMaskAlpha * (1 + (point.y + kTouchMargin) / 300);
    if (auto mask = maskView()) mask->setAlpha(std::max(alpha, 0.0));
  }
}

void KesSliderPageControl::touchesEnded(const kes::TouchSet& touches, const kes::Event& event) {
  finishTouch(touches);
  kes::Control::touchesEnded(touches, event);
  showIndicatorNumber(true);
}

void KesSliderPageControl::touchesCancelled(const kes::TouchSet& touches, const kes::Event& event) {
  finishTouch(touches);
  kes::Control::touchesCancelled(touches, event);
  showIndicatorNumber(true);
}

void KesSliderPageControl::finishTouch(const kes::TouchSet& touches) {
  const kes::Point point = touchPoint(touches);
  // The mask and bubble go before the event is sent, so its receivers find the parent view without
  // them, and the next drag makes new ones.
  if (bDraged_) {
    showMaskView(false);
    removeMaskView();
    bDraged_ = false;
  }
  // A control 44 high still accepts a release at y = -20, while -35 or 50 restores the old page
  // and sends no event.
  if (point.y < -kCancelHeight || point.y > bounds().height()) {
    setCurrentPage(touchBeginPage_);
    return;
  }
  const int chosen = pageChosenAt(point.x);
  if (chosen == currentPage_) {
    // The indicator followed the finger: stand it back on its page.
    setCurrentPage(currentPage_);
    return;
  }
  // The page is set before the event goes out, so a receiver that asks for the current page gets
  // the new one.
  setCurrentPage(chosen);
  sendActionsForControlEvents(kes::ControlEventValueChanged);
}
