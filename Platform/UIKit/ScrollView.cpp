/*
 * Scrolls by moving the origin of the view's own bounds; drags, glides and animations all go
 * through setBounds(), which tells the delegate. One finger at a time is followed, and it either
 * becomes a drag or is handed to the content under it. A released drag ends in endDragging(),
 * which chooses between resting, settling on a target and gliding, while the wheel starts a settle
 * directly. Motions run on one repeating timer through stepMotion() and end in finishMotion();
 * stopMotion() cuts one short without telling the delegate.
 */
#include "Platform/UIKit/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Event.h"
#include "Platform/UIKit/Touch.h"

namespace kes {

namespace {
constexpr double kIndicatorThickness = 3;
constexpr double kFlickSpeed = 200;       // points a second that count as a flick
constexpr double kStopSpeed = 10;         // a glide slower than this has ended
// The share of its speed a glide keeps each millisecond; after a full second 0.998^1000, about
// 13.5 percent, is left.
constexpr double kDecelerationPerMs = 0.998;
constexpr double kVelocityWindow = 0.1;   // seconds of finger movement the release velocity looks at

// Fast at first, then slowing: halfway through the time, 0.75 of the way is done. easeInOut() is
// symmetric, with 0.125 done at a quarter and 0.5 at half.
double easeOut(double t) { return 1 - (1 - t) * (1 - t); }
double easeInOut(double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

std::shared_ptr<View> makeIndicator() {
  auto v = std::make_shared<View>();
  v->setBackgroundColor(Color::blackColor().withAlpha(0.5));
  v->layer().setCornerRadius(kIndicatorThickness * 0.5);
  // A touch on a bar has to reach what lies beneath it.
  v->setUserInteractionEnabled(false);
  v->setHidden(true);
  return v;
}
}  // namespace

ScrollView::ScrollView() : ScrollView(Rect()) {}

ScrollView::ScrollView(const Rect& frame) : View(frame) {
  setClipsToBounds(true);
  horizontalIndicator_ = makeIndicator();
  verticalIndicator_ = makeIndicator();
  addSubview(horizontalIndicator_);
  addSubview(verticalIndicator_);
}

ScrollView::~ScrollView() {
  if (motionTimer_) motionTimer_->invalidate();
  if (contentTimer_) contentTimer_->invalidate();
}

// Locks the weak delegate for the length of one call, and skips the call when the delegate is
// gone.
template <typename Call>
void ScrollView::tell(Call call) {
  if (auto d = scrollDelegate_.lock()) call(*d);
}

void ScrollView::setContentSize(Size size) {
  contentSize_ = size;
  updateIndicators();
}

void ScrollView::setContentInset(const EdgeInsets& inset) { contentInset_ = inset; }

void ScrollView::setShowsHorizontalScrollIndicator(bool shows) {
  showsHorizontal_ = shows;
  updateIndicators();
}

void ScrollView::setShowsVerticalScrollIndicator(bool shows) {
  showsVertical_ = shows;
  updateIndicators();
}

void ScrollView::setBounds(const Rect& bounds) {
  // Compared with the stored bounds afterwards, so setting the same bounds again has no effects. A
  // change of size alone refreshes the bars, but scrollViewDidScroll() needs a moved origin.
  const Rect old = this->bounds();
  View::setBounds(bounds);
  if (old == this->bounds()) return;
  contentOffsetDidChange();
  updateIndicators();
  if (old.origin != bounds.origin) tell([this](ScrollViewDelegate& d) { d.scrollViewDidScroll(*this); });
}

// Drag and motion code calls setBounds() directly instead, since this would stop the very motion
// it is stepping.
void ScrollView::setContentOffset(Point offset) {
  stopMotion();
  setBounds(Rect(offset, bounds().size));
}

void ScrollView::setContentOffset(Point offset, bool animated) {
  if (!animated) {
    setContentOffset(offset);
    return;
  }
  stopMotion();
  startMotion(MotionKind::Animation, offset, Point(), kScrollAnimationSeconds);
}

Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

Point ScrollView::maximumContentOffset() const {
  const Size b = bounds().size;
  // The maximum never falls below the minimum, which std::clamp() in clamped() requires. Without
  // insets, content 300 wide in a view of 500 gives -200, raised to 0; content 1000 wide gives
  // 500.
  const Point min = minimumContentOffset();
  return {std::max(min.x, contentSize_.width + contentInset_.right - b.width),
          std::max(min.y, contentSize_.height + contentInset_.bottom - b.height)};
}

bool ScrollView::scrollsHorizontally() const {
  return contentSize_.width + contentInset_.left + contentInset_.right > bounds().width();
}
bool ScrollView::scrollsVertically() const {
  return contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().height();
}

Point ScrollView::clamped(Point offset) const {
  const Point min = minimumContentOffset(), max = maximumContentOffset();
  return {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

// Beyond an edge the content follows the finger at half speed.
Point ScrollView::rubberBanded(Point offset) const {
  // With a limit of 500, an offset of 540 becomes 520. Without bouncing it stays at 500.
  const Point c = clamped(offset);
  if (!bounces_) return c;
  return {c.x + (offset.x - c.x) * 0.5, c.y + (offset.y - c.y) * 0.5};
}

// --- Touches ---

std::shared_ptr<View> ScrollView::hitTest(Point point, const Event* event) {
  // Touches on ordinary content are claimed for the scroller, so that it can decide between a drag
  // and a press. touchesBegan() finds the real target again through View::hitTest().
  auto hit = View::hitTest(point, event);
  if (!hit || hit.get() == this) return hit;
  if (dynamic_cast<ScrollView*>(hit.get())) return hit;   // a nested scroller keeps its touches
  return shared_from_this();
}

// The finger in the view's frame space: the same point whatever the offset.
Point ScrollView::fingerPoint(const Touch& touch) const {
  // Locations in this view shift with the bounds origin. Without the subtraction, scrolling would
  // itself read as finger movement and feed back into the drag.
  const Point p = touch.locationInView(this);
  return {p.x - bounds().x(), p.y - bounds().y()};
}

void ScrollView::touchesBegan(const TouchSet& touches, const Event& event) {
  // Content that does not handle a touch passes it to its next responder, which can lead back here
  // during deliverToContent(). That is noted as a refusal, not taken as a new touch.
  if (forwarding_) {
    contentBounced_ = true;   // the content passed the touch back up
    return;
  }
  if (touches.empty() || touch_) return;
  touch_ = touches.front();
  if (touch_->view().get() != this) {   // not one of ours: only follow it as a tap
    content_.reset();
  } else {
    const Point local = touch_->locationInView(this);
    auto hit = View::hitTest(local, &event);
    content_ = hit.get() == this ? nullptr : hit;
  }
  contentBegan_ = false;
  contentBounced_ = false;
  touchStart_ = fingerPoint(*touch_);
  samples_.clear();
  samples_.push_back({touch_->timestamp(), touchStart_});

  // A touch on moving content stops it and takes over as a drag.
  if (motion_.kind == MotionKind::Deceleration || motion_.kind == MotionKind::Settle) {
    // Returning without a content timer means that catching a glide does not press what lies under
    // the finger.
    stopMotion();
    beginDragging();
    return;
  }
  if (content_) {
    std::weak_ptr<View> weak = weak_from_this();
    // The delay gives the finger time to become a drag before the content sees anything. A quicker
    // release delivers the began phase from touchesEnded().
    contentTimer_ = RunLoop::main().schedule(kContentTouchDelay, false, [weak] {
      if (auto self = std::static_pointer_cast<ScrollView>(weak.lock())) self->deliverContentBegan();
    });
  }
}

void ScrollView::deliverContentBegan() {
  if (contentTimer_) contentTimer_->invalidate();
  contentTimer_.reset();
  // Both the timer and touchesEnded() come here; the content gets one began per touch, and none
  // once a drag is running.
  if (!touch_ || dragging_ || contentBegan_ || !content_) return;
  contentBegan_ = true;
  deliverToContent(&View::touchesBegan);
}

void ScrollView::deliverToContent(void (View::*phase)(const TouchSet&, const Event&)) {
  if (!content_ || !touch_) return;
  // A handler may remove this scroller or replace its content, so both are held until the call
  // returns.
  auto keep = shared_from_this();
  auto content = content_;
  const TouchSet mine{touch_};
  const Event event(EventType::Touches, touch_->timestamp(), mine);
  forwarding_ = true;
  ((*content).*phase)(mine, event);
  forwarding_ = false;
}

void ScrollView::touchesMoved(const TouchSet& touches, const Event& event) {
  if (forwarding_ || touches.empty() || touches.front() != touch_) return;
  const Point p = fingerPoint(*touch_);
  // The release velocity needs only recent movement, so samples more than 0.1 s older than the
  // newest are dropped, down to two.
  samples_.push_back({touch_->timestamp(), p});
  while (samples_.size() > 2 && samples_.back().time - samples_.front().time > kVelocityWindow) samples_.pop_front();

  if (!dragging_) {
    // An axis that cannot scroll counts as no movement, so a vertical swipe over a purely
    // horizontal scroller stays with the content.
    const bool h = scrollEnabled_ && scrollsHorizontally(), v = scrollEnabled_ && scrollsVertically();
    const double dx = h ? std::fabs(p.x - touchStart_.x) : 0, dy = v ? std::fabs(p.y - touchStart_.y) : 0;
    if (std::max(dx, dy) < kDragThreshold) {
      if (contentBegan_) deliverToContent(&View::touchesMoved);
      return;
    }
    // Content that saw the touch begin must hear that it lost it, or it could stay pressed.
    // Clearing the flag keeps a later cancel from being delivered twice.
    if (contentBegan_) deliverToContent(&View::touchesCancelled);
    contentBegan_ = false;
    if (contentTimer_) contentTimer_->invalidate();
    contentTimer_.reset();
    beginDragging();
  }
  // Worked out from the start of the drag, not from the last offset, so the rubber band halves the
  // overrun only once. From offset 100, a finger moving from 300 to 260 gives 140.
  Point offset = dragStartOffset_;
  if (scrollsHorizontally()) offset.x -= p.x - dragStartFinger_.x;
  if (scrollsVertically()) offset.y -= p.y - dragStartFinger_.y;
  setBounds(Rect(rubberBanded(offset), bounds().size));
}

void ScrollView::touchesEnded(const TouchSet& touches, const Event& event) {
  if (forwarding_ || touches.empty() || touches.front() != touch_) return;
  const Point p = fingerPoint(*touch_);
  samples_.push_back({touch_->timestamp(), p});
  auto keep = shared_from_this();
  if (dragging_) {
    const Point velocity = releaseVelocity();
    touch_.reset();
    content_.reset();
    endDragging(velocity);
    return;
  }
  if (contentTimer_) contentTimer_->invalidate();
  contentTimer_.reset();
  // A tap shorter than the delay: the content gets began and ended back to back.
  if (content_ && !contentBegan_) deliverContentBegan();
  if (contentBegan_) deliverToContent(&View::touchesEnded);
  // The touch counts as taken unless there was no content or the content passed its began phase
  // back up; otherwise a release inside the view is a tap on the scroller.
  const bool taken = content_ && !contentBounced_;
  const Point local = touch_->locationInView(this);
  const bool inside = pointInside(local, &event);
  touch_.reset();
  content_.reset();
  if (!taken && inside) tappedContentAt(local);
}

void ScrollView::touchesCancelled(const TouchSet& touches, const Event& event) {
  if (forwarding_ || touches.empty() || touches.front() != touch_) return;
  auto keep = shared_from_this();
  if (contentTimer_) contentTimer_->invalidate();
  contentTimer_.reset();
  if (contentBegan_) deliverToContent(&View::touchesCancelled);
  touch_.reset();
  content_.reset();
  // Zero velocity rules out a glide, yet content beyond an edge or between pages still settles.
  if (dragging_) endDragging(Point());
}

Point ScrollView::releaseVelocity() const {
  if (samples_.size() < 2) return {};
  const Sample& last = samples_.back();
  // A finger that rested before lifting throws nothing.
  const Sample* first = &samples_.front();
  for (const auto& s : samples_)
    if (last.time - s.time <= kVelocityWindow) {
      first = &s;
      break;
    }
  const double dt = last.time - first->time;
  // Zero when only the lift itself lies within the window; this also avoids dividing by zero.
  if (dt <= 0) return {};
  // The sign is turned because the offset grows as the finger moves left or up: 30 points left in
  // 0.05 s gives +600.
  Point v{-(last.point.x - first->point.x) / dt, -(last.point.y - first->point.y) / dt};
  if (!scrollsHorizontally()) v.x = 0;
  if (!scrollsVertically()) v.y = 0;
  return v;
}

// --- Dragging and its end ---

void ScrollView::beginDragging() {
  dragging_ = true;
  dragStartOffset_ = contentOffset();
  // The content follows the finger from where it touched down.
  dragStartFinger_ = touch_ ? touchStart_ : Point();
  updateIndicators();
  tell([this](ScrollViewDelegate& d) { d.scrollViewWillBeginDragging(*this); });
}

// The page the release heads for: the next one in a flick's direction, else
// the nearest; never more than one page from where the drag started.
Point ScrollView::pageTarget(Point velocity) const {
  // With pages of 1000 and a drag from 0 to 300, a slow release rounds back to page 0, while a
  // speed of 500 gives floor(0.3) + 1, page 1. The final clamp handles a short last page: if the
  // maximum is 1500, page 2 stops at 1500 rather than 2000.
  const Point now = contentOffset();
  auto axis = [&](double offset, double start, double speed, double page, double min, double max) {
    if (page <= 0) return offset;
    double index = std::round(offset / page);
    if (speed > kFlickSpeed) index = std::floor(offset / page) + 1;
    else if (speed < -kFlickSpeed) index = std::ceil(offset / page) - 1;
    const double startIndex = std::round(start / page);
    index = std::clamp(index, startIndex - 1, startIndex + 1);
    return std::clamp(index * page, min, max);
  };
  const Point min = minimumContentOffset(), max = maximumContentOffset();
  const Size b = bounds().size;
  return {scrollsHorizontally() ? axis(now.x, dragStartOffset_.x, velocity.x, b.width, min.x, max.x) : now.x,
          scrollsVertically() ? axis(now.y, dragStartOffset_.y, velocity.y, b.height, min.y, max.y) : now.y};
}

void ScrollView::endDragging(Point velocity) {
  dragging_ = false;
  const Point now = contentOffset();
  // The motion is chosen before the delegate is told, because that call reports whether movement
  // follows. Paging comes first, then the return from beyond an edge, and only then a glide.
  MotionKind kind = MotionKind::None;
  Point target = now;
  if (paging_) {
    target = pageTarget(velocity);
    if (target != now) kind = MotionKind::Settle;
  } else if (clamped(now) != now) {
    target = clamped(now);
    kind = MotionKind::Settle;
  } else if (std::hypot(velocity.x, velocity.y) > kStopSpeed) {
    kind = MotionKind::Deceleration;
  }
  const bool decelerate = kind != MotionKind::None;
  tell([&](ScrollViewDelegate& d) { d.scrollViewDidEndDragging(*this, decelerate); });
  if (!decelerate) {
    updateIndicators();
    return;
  }
  tell([this](ScrollViewDelegate& d) { d.scrollViewWillBeginDecelerating(*this); });
  startMotion(kind, target, velocity, kind == MotionKind::Settle ? kSettleSeconds : 0);
}

// --- Motion on the run loop's clock ---

void ScrollView::startMotion(MotionKind kind, Point to, Point velocity, double duration) {
  if (motionTimer_) motionTimer_->invalidate();
  motion_ = Motion{kind, contentOffset(), to, velocity, RunLoop::main().now(), duration};
  std::weak_ptr<View> weak = weak_from_this();
  motionTimer_ = RunLoop::main().schedule(kStepSeconds, true, [weak] {
    if (auto self = std::static_pointer_cast<ScrollView>(weak.lock())) self->stepMotion();
  });
  updateIndicators();
}

void ScrollView::stepMotion() {
  const double now = RunLoop::main().now();
  auto keep = shared_from_this();
  if (motion_.kind == MotionKind::Animation || motion_.kind == MotionKind::Settle) {
    // Progress follows the clock, so late ticks do not stretch the motion, and a zero duration
    // ends on its first step. The last step uses the target itself, free of rounding error.
    const double t = motion_.duration > 0 ? std::min(1.0, (now - motion_.start) / motion_.duration) : 1.0;
    const double k = motion_.kind == MotionKind::Animation ? easeInOut(t) : easeOut(t);
    const Point p = t >= 1 ? motion_.to
                           : Point(motion_.from.x + (motion_.to.x - motion_.from.x) * k,
                                   motion_.from.y + (motion_.to.y - motion_.from.y) * k);
    setBounds(Rect(p, bounds().size));
    if (t >= 1) finishMotion();
    return;
  }
  if (motion_.kind != MotionKind::Deceleration) return;
  // A glide moves one nominal step per tick instead of by elapsed time, so a late tick slows it
  // rather than making it jump.
  const double dt = kStepSeconds;
  const double decay = std::pow(kDecelerationPerMs, dt * 1000);
  motion_.velocity = {motion_.velocity.x * decay, motion_.velocity.y * decay};
  Point p = contentOffset();
  p = {p.x + motion_.velocity.x * dt, p.y + motion_.velocity.y * dt};
  const Point inside = clamped(p);
  if (inside != p) {
    // An edge: stop there, or overshoot a little and come back.
    if (!bounces_) {
      setBounds(Rect(inside, bounds().size));
      finishMotion();
      return;
    }
    setBounds(Rect(rubberBanded(p), bounds().size));
    // The same timer carries on with the way back, so the delegate hears one end, after the
    // settle. With a limit of 500, a step to 520 shows 510 and then eases back to 500.
    motion_ = Motion{MotionKind::Settle, contentOffset(), inside, Point(), now, kSettleSeconds};
    return;
  }
  setBounds(Rect(p, bounds().size));
  // Decay alone never brings the speed to zero, so a threshold ends the glide.
  if (std::hypot(motion_.velocity.x, motion_.velocity.y) < kStopSpeed) finishMotion();
}

void ScrollView::finishMotion() {
  // Copied because stopMotion() clears motion_. Stopping before the delegate is told lets it start
  // a new motion from the callback.
  const MotionKind kind = motion_.kind;
  stopMotion();
  if (kind == MotionKind::Animation)
    tell([this](ScrollViewDelegate& d) { d.scrollViewDidEndScrollingAnimation(*this); });
  else if (kind == MotionKind::Deceleration || kind == MotionKind::Settle)
    tell([this](ScrollViewDelegate& d) { d.scrollViewDidEndDecelerating(*this); });
}

void ScrollView::stopMotion() {
  if (motionTimer_) motionTimer_->invalidate();
  motionTimer_.reset();
  motion_ = Motion{};
  updateIndicators();
}

// --- The mouse wheel ---

// From where a glide already heads, so quick notches add up.
Point ScrollView::wheelTarget(double notchesX, double notchesY) const {
  const bool gliding = motion_.kind == MotionKind::Settle || motion_.kind == MotionKind::Animation;
  const Point base = gliding ? motion_.to : contentOffset();
  const bool h = scrollsHorizontally(), v = scrollsVertically();
  Point to = base;
  if (paging_) {
    // A vertical notch wins, and it also turns pages in a scroller that only moves sideways. With
    // pages of 768 and a glide heading for 768, one more notch gives (1 + 1) * 768 = 1536.
    const double notches = notchesY != 0 ? notchesY : notchesX;
    const Size page = bounds().size;
    if (v && page.height > 0) to.y = (std::round(base.y / page.height) + notches) * page.height;
    else if (h && page.width > 0) to.x = (std::round(base.x / page.width) + notches) * page.width;
  } else {
    if (v) to.y += notchesY * kWheelStep;
    if (h) to.x += notchesX * kWheelStep;
  }
  return clamped(to);
}

bool ScrollView::scrollByWheel(double notchesX, double notchesY) {
  if (!scrollEnabled_ || touch_ || (notchesX == 0 && notchesY == 0)) return false;
  const Point to = wheelTarget(notchesX, notchesY);
  const bool gliding = motion_.kind == MotionKind::Settle || motion_.kind == MotionKind::Animation;
  const Point from = gliding ? motion_.to : contentOffset();
  // At an edge the clamped target equals the start, so nothing is reported and the caller gets
  // false.
  if (to == from) return false;
  auto keep = shared_from_this();
  stopMotion();
  // A wheel turn is reported like a drag and its release; finishMotion() later sends the matching
  // end of deceleration.
  tell([this](ScrollViewDelegate& d) { d.scrollViewWillBeginDragging(*this); });
  tell([this](ScrollViewDelegate& d) { d.scrollViewDidEndDragging(*this, true); });
  tell([this](ScrollViewDelegate& d) { d.scrollViewWillBeginDecelerating(*this); });
  startMotion(MotionKind::Settle, to, Point(), paging_ ? kSettleSeconds : kWheelSeconds);
  return true;
}

// --- Indicators: shown while the content moves ---

void ScrollView::updateIndicators() {
  // Null until the constructor has made the bars.
  if (!horizontalIndicator_) return;
  const bool moving = dragging_ || motion_.kind != MotionKind::None;
  const Rect b = bounds();
  auto place = [&](View& bar, bool shows, bool scrolls, double length, double content, double offset,
                   bool horizontal) {
    const bool visible = moving && shows && scrolls && content > 0;
    bar.setHidden(!visible);
    if (!visible) return;
    // For a length of 500 and content of 1000, the room is 494 and the bar 247; offset 250 is half
    // of the travel, so the bar sits at 123.5. Beyond an edge the clamp holds it at the end. The
    // bounds origin is added to the frame, so the bar stays put while the content moves.
    const double room = length - 2 * kIndicatorThickness;
    const double size = std::max(kIndicatorThickness * 3, room * std::min(1.0, length / content));
    const double travel = std::max(1.0, content - length);
    const double at = std::clamp(offset / travel, 0.0, 1.0) * (room - size);
    if (horizontal)
      bar.setFrame(Rect(b.x() + kIndicatorThickness + at, b.maxY() - kIndicatorThickness - 1, size, kIndicatorThickness));
    else
      bar.setFrame(Rect(b.maxX() - kIndicatorThickness - 1, b.y() + kIndicatorThickness + at, kIndicatorThickness, size));
    // Content added after the bars would otherwise cover them.
    bringSubviewToFront(&bar);
  };
  place(*horizontalIndicator_, showsHorizontal_, scrollsHorizontally(), b.width(), contentSize_.width, b.x(), true);
  place(*verticalIndicator_, showsVertical_, scrollsVertically(), b.height(), contentSize_.height, b.y(), false);
}

}  // namespace kes
