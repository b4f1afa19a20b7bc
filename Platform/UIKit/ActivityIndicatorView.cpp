/*
 * Draws a ring of fading spokes and turns it with a repeating timer on the main run loop. Each
 * tick moves phase_ on by one and asks for a redraw, and draw() works out every spoke's brightness
 * from phase_ alone. Stopping drops the timer but keeps phase_, so the next start carries on from
 * the same spoke.
 */
#include "Platform/UIKit/ActivityIndicatorView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Canvas.h"

namespace kes {

namespace {
constexpr int kSpokes = 12;

double sideFor(ActivityIndicatorViewStyle style) { return style == ActivityIndicatorViewStyle::WhiteLarge ? 37 : 20; }
}  // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style)
    : View(Rect(0, 0, sideFor(style), sideFor(style))), style_(style) {
  setUserInteractionEnabled(false);
  setHidden(true);
}

ActivityIndicatorView::~ActivityIndicatorView() {
  if (timer_) timer_->invalidate();
}

void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style) {
  style_ = style;
  setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  if (!animating_) setHidden(hides);
}

void ActivityIndicatorView::startAnimating() {
  setHidden(false);
  // A second timer would turn the wheel at double speed, and overwriting timer_ would lose the
  // handle that invalidates the first.
  if (animating_) return;
  animating_ = true;
  // The view owns the timer, so the timer's block holds the view weakly; a strong hold would form
  // a cycle.
  std::weak_ptr<View> weak = weak_from_this();
  timer_ = RunLoop::main().schedule(kStepSeconds, true, [weak] {
    auto self = std::static_pointer_cast<ActivityIndicatorView>(weak.lock());
    if (!self) return;
    self->phase_ = (self->phase_ + 1) % kSpokes;
    self->setNeedsDisplay();
  });
}

void ActivityIndicatorView::stopAnimating() {
  animating_ = false;
  if (timer_) timer_->invalidate();
  timer_.reset();
  if (hidesWhenStopped_) setHidden(true);
  setNeedsDisplay();
}

Size ActivityIndicatorView::sizeThatFits(Size) const { return {sideFor(style_), sideFor(style_)}; }

Color ActivityIndicatorView::spokeColor() const {
  return style_ == ActivityIndicatorViewStyle::Gray ? Color::grayColor() : Color::whiteColor();
}

void ActivityIndicatorView::draw(Canvas& canvas, const Rect& rect) {
  const double side = std::min(rect.width(), rect.height());
  if (side <= 0) return;
  const Point c = rect.center();
  const double outer = side * 0.5, inner = side * 0.25, width = std::max(2.0, side / 10);
  const Color base = spokeColor();
  for (int i = 0; i < kSpokes; ++i) {
    // The spoke at the phase is the brightest; the ones behind it fade.
    const int age = (phase_ - i + kSpokes) % kSpokes;
    // Age 0 gives alpha 1 and age 11 gives 1 - 11 * 0.0625 = 0.3125, so no spoke vanishes.
    const double alpha = 1.0 - age * (0.75 / kSpokes);
    // The quarter turn back puts spoke 0 at the top.
    const double angle = i * (2 * M_PI / kSpokes) - M_PI / 2;
    const Point from(c.x + std::cos(angle) * inner, c.y + std::sin(angle) * inner);
    // For a side of 20 the spoke runs from 5 to 9 points off the centre, with a width of 2.
    const Point to(c.x + std::cos(angle) * (outer - width * 0.5), c.y + std::sin(angle) * (outer - width * 0.5));
    canvas.strokeLine(from, to, base.withAlpha(alpha), width);
  }
}

}  // namespace kes
