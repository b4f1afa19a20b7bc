/*
 * A touch starts a one-shot timer that begins the press if the state is still Possible; moving too
 * far or lifting first stops the timer and fails it.
 */
#include "Platform/UIKit/LongPressGestureRecognizer.h"

#include "Platform/Foundation/RunLoop.h"

namespace kes {

LongPressGestureRecognizer::~LongPressGestureRecognizer() { stopTimer(); }

void LongPressGestureRecognizer::stopTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void LongPressGestureRecognizer::began(const Touch&) {
  // The timer may outlive the recognizer, so its callback must not keep or assume one.
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  timer_ = RunLoop::main().schedule(duration_, false, [weak] {
    auto self = std::static_pointer_cast<LongPressGestureRecognizer>(weak.lock());
    if (self && self->state() == GestureRecognizerState::Possible) self->setState(GestureRecognizerState::Began);
  });
}

void LongPressGestureRecognizer::moved(const Touch&) {
  // Once the press has begun the movement limit no longer applies, and each move is reported as a
  // change.
  if (hasRecognized()) return setState(GestureRecognizerState::Changed);
  if (movedDistance() > movement_) {
    stopTimer();
    setState(GestureRecognizerState::Failed);
  }
}

void LongPressGestureRecognizer::ended(const Touch&) {
  stopTimer();
  setState(hasRecognized() ? GestureRecognizerState::Ended : GestureRecognizerState::Failed);
}

void LongPressGestureRecognizer::cancelled(const Touch& touch) {
  stopTimer();
  GestureRecognizer::cancelled(touch);
}

void LongPressGestureRecognizer::didReset() { stopTimer(); }

}  // namespace kes
