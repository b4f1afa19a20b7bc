// Recognizes a tap: a touch that lifts within kAllowableMovement points of
// where it began, with at least numberOfTapsRequired taps in a row. The
// actions run once, when the finger lifts. Main thread only.
#pragma once

#include "Platform/UIKit/GestureRecognizer.h"

namespace kes {

class TapGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double kAllowableMovement = 10;

  using GestureRecognizer::GestureRecognizer;
  int numberOfTapsRequired() const { return taps_; }
  void setNumberOfTapsRequired(int taps) { taps_ = taps < 1 ? 1 : taps; }

 protected:
  void moved(const Touch& touch) override;
  void ended(const Touch& touch) override;

 private:
  int taps_ = 1;
};

}  // namespace kes
