/*
 * Follows one touch at a time and hands its phases to the hooks of the subclass, which can move
 * the gesture on through setState. Phases of other touches are dropped, and after Failed no phase
 * is passed on until reset lets go of the touch and returns to Possible.
 */
#include "Platform/UIKit/GestureRecognizer.h"

#include <cmath>

#include "Platform/UIKit/Touch.h"

namespace kes {

GestureRecognizer::GestureRecognizer(Action action) {
  if (action) actions_.push_back(std::move(action));
}

Point GestureRecognizer::locationInView(const View* view) const {
  return touch_ ? touch_->locationInView(view) : Point();
}

bool GestureRecognizer::hasRecognized() const {
  return state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed ||
         state_ == GestureRecognizerState::Ended;
}

// Straight distance from the start, not the path's length: a finger that goes 30 points out and
// back gives 0.
double GestureRecognizer::movedDistance() const {
  if (!touch_) return 0;
  const Point now = touch_->windowLocation();
  return std::hypot(now.x - start_.x, now.y - start_.y);
}

void GestureRecognizer::follow(const std::shared_ptr<Touch>& touch) {
  touch_ = touch;
  start_ = touch->windowLocation();
}

void GestureRecognizer::touchBegan(const std::shared_ptr<Touch>& touch) {
  if (touch_ || state_ != GestureRecognizerState::Possible) return;   // one touch at a time
  follow(touch);
  began(*touch);
}

void GestureRecognizer::touchMoved(const std::shared_ptr<Touch>& touch) {
  if (touch == touch_ && state_ != GestureRecognizerState::Failed) moved(*touch);
}

void GestureRecognizer::touchEnded(const std::shared_ptr<Touch>& touch) {
  if (touch == touch_ && state_ != GestureRecognizerState::Failed) ended(*touch);
}

void GestureRecognizer::touchCancelled(const std::shared_ptr<Touch>& touch) {
  if (touch == touch_ && state_ != GestureRecognizerState::Failed) cancelled(*touch);
}

// A gesture already under way tells its actions that it was cancelled; one not yet recognized
// fails silently.
void GestureRecognizer::cancelled(const Touch&) {
  setState(hasRecognized() ? GestureRecognizerState::Cancelled : GestureRecognizerState::Failed);
}

void GestureRecognizer::reset() {
  touch_.reset();
  state_ = GestureRecognizerState::Possible;
  didReset();
}

void GestureRecognizer::setState(GestureRecognizerState state) {
  state_ = state;
  if (state == GestureRecognizerState::Possible || state == GestureRecognizerState::Failed) return;
  // The recognizer must be held by a shared_ptr, or this throws. It stays alive even if an action
  // drops it, and the copied list lets actions add targets.
  auto keep = shared_from_this();
  const auto actions = actions_;
  for (const auto& action : actions) action(*this);
}

}  // namespace kes
