// An on/off switch of fixed size (79 x 27). A tap flips it and sends
// value-changed; setOn() from code sends nothing. Main thread only.
#pragma once

#include "Platform/UIKit/Control.h"

namespace kes {

class Switch : public Control {
 public:
  Switch();
  // Takes the frame's origin; the size is the switch's own.
  explicit Switch(const Rect& frame);

  bool isOn() const { return on_; }
  void setOn(bool on) { setOn(on, false); }
  void setOn(bool on, bool animated);

  static constexpr double kWidth = 79;
  static constexpr double kHeight = 27;

  void setFrame(const Rect& frame) override;
  Size sizeThatFits(Size size) const override;
  void endTrackingWithTouch(const Touch& touch, const Event& event) override;
  void draw(Canvas& canvas, const Rect& rect) override;

 private:
  bool on_ = false;
};

}  // namespace kes
