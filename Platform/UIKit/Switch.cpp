/*
 * Draws the switch from on_ and flips it when a touch ends inside. The constructor and setFrame()
 * keep only the origin of the frame they are given and put in the fixed size.
 */
#include "Platform/UIKit/Switch.h"

#include "Platform/Graphics/Canvas.h"

namespace kes {

Switch::Switch() : Switch(Rect()) {}

Switch::Switch(const Rect& frame) : Control(Rect(frame.origin, Size(kWidth, kHeight))) {}

void Switch::setFrame(const Rect& frame) { Control::setFrame(Rect(frame.origin, Size(kWidth, kHeight))); }

Size Switch::sizeThatFits(Size) const { return {kWidth, kHeight}; }

void Switch::setOn(bool on, bool) {
  on_ = on;
  setNeedsDisplay();
}

void Switch::endTrackingWithTouch(const Touch&, const Event&) {
  // A finger that slides off before lifting leaves the state alone and sends nothing.
  if (!isTouchInside()) return;
  setOn(!on_);
  sendActionsForControlEvents(ControlEventValueChanged);
}

void Switch::draw(Canvas& canvas, const Rect& rect) {
  const double r = rect.height() * 0.5;
  const Color track = on_ ? Color::rgb255(0, 127, 234) : Color::colorWithWhite(0.93, 1);
  const double fade = isEnabled() ? 1.0 : 0.5;
  canvas.fillRoundedRect(rect.insetBy(0.5, 0.5), r, track.withAlpha(fade));
  canvas.strokeRoundedRect(rect.insetBy(0.5, 0.5), r, Color::colorWithWhite(0.55, fade), 1);
  const double knob = rect.height() - 2;
  // At 79 x 27 the knob is 25 across and starts at x 1 when off, 53 when on, one point clear of
  // the edge.
  const Rect knobRect(on_ ? rect.maxX() - knob - 1 : rect.x() + 1, rect.y() + 1, knob, knob);
  canvas.fillEllipse(knobRect, Color::whiteColor().withAlpha(fade));
  canvas.strokeRoundedRect(knobRect.insetBy(0.5, 0.5), knob * 0.5, Color::colorWithWhite(0.6, fade), 1);
}

}  // namespace kes
