// Recognizes a long press: a touch held for minimumPressDuration seconds (on
// the main loop's clock) without moving more than allowableMovement points.
// The actions run when it begins (the time is up), for each move after that,
// and when the finger lifts (ended) or the touch is cancelled. Main thread.
#pragma once

#include <memory>

#include "Platform/Foundation/Timer.h"
#include "Platform/UIKit/GestureRecognizer.h"

namespace kes {

class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double kDefaultPressDuration = 0.5;
  static constexpr double kDefaultAllowableMovement = 10;

  using GestureRecognizer::GestureRecognizer;
  ~LongPressGestureRecognizer() override;

  double minimumPressDuration() const { return duration_; }
  void setMinimumPressDuration(double seconds) { duration_ = seconds; }
  double allowableMovement() const { return movement_; }
  void setAllowableMovement(double points) { movement_ = points; }

 protected:
  void began(const Touch& touch) override;
  void moved(const Touch& touch) override;
  void ended(const Touch& touch) override;
  void cancelled(const Touch& touch) override;
  void didReset() override;

 private:
  void stopTimer();

  double duration_ = kDefaultPressDuration;
  double movement_ = kDefaultAllowableMovement;
  std::shared_ptr<Timer> timer_;
};

}  // namespace kes
