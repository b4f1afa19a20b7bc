/*
 * Settles a touch as a tap or not, failing it early once it strays too far.
 */
#include "Platform/UIKit/TapGestureRecognizer.h"

#include "Platform/UIKit/Touch.h"

namespace kes {

void TapGestureRecognizer::moved(const Touch&) {
  if (movedDistance() > kAllowableMovement) setState(GestureRecognizerState::Failed);
}

void TapGestureRecognizer::ended(const Touch& touch) {
  // Moving exactly 10 points still passes.
  const bool tap = movedDistance() <= kAllowableMovement && touch.tapCount() >= taps_;
  setState(tap ? GestureRecognizerState::Ended : GestureRecognizerState::Failed);
}

}  // namespace kes
