/*
 * Maps between a value and the thumb's place on the track, in both directions. A touch that begins
 * near the thumb records its distance from the thumb's centre; a move then turns the finger's
 * place into a value through valueForThumbCenter() and stores it with setValue(), which clamps and
 * asks for a redraw. Drawing and the grab test share trackRectForBounds() and
 * thumbRectForBounds(), so the grab area follows the drawn thumb.
 */
#include "Platform/UIKit/Slider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Canvas.h"
#include "Platform/UIKit/Touch.h"

namespace kes {

namespace {
constexpr double kDefaultThumb = 23;
constexpr double kTrackHeight = 9;
constexpr double kGrabSlop = 10;   // a touch this close to the thumb still takes it
}  // namespace

Slider::Slider() : Slider(Rect()) {}

Slider::Slider(const Rect& frame) : Control(frame) {}

void Slider::setValue(double value, bool) {
  // std::clamp needs an upper bound that is not below the lower one, hence the inner max.
  value_ = std::clamp(value, minimum_, std::max(minimum_, maximum_));
  setNeedsDisplay();
}

void Slider::setMinimumValue(double value) {
  minimum_ = value;
  // A minimum above the maximum pushes the maximum up with it: 5 set on a 0 to 1 range gives 5 to
  // 5, and the value becomes 5.
  if (maximum_ < minimum_) maximum_ = minimum_;
  setValue(value_);
}

void Slider::setMaximumValue(double value) {
  maximum_ = value;
  if (minimum_ > maximum_) minimum_ = maximum_;
  setValue(value_);
}

Image Slider::lookUp(const std::map<unsigned, Image>& images, unsigned state) {
  // The exact state wins, then the highlighted bit alone, then the normal picture. With none of
  // them set the result is an empty image, which makes draw() use plain shapes.
  for (unsigned s : {state, state & ControlStateHighlighted, static_cast<unsigned>(ControlStateNormal)})
    if (auto it = images.find(s); it != images.end()) return it->second;
  return {};
}

void Slider::setThumbImage(const Image& image, unsigned state) {
  thumbs_[state] = image;
  setNeedsDisplay();
}
void Slider::setMinimumTrackImage(const Image& image, unsigned state) {
  minimumTracks_[state] = image;
  setNeedsDisplay();
}
void Slider::setMaximumTrackImage(const Image& image, unsigned state) {
  maximumTracks_[state] = image;
  setNeedsDisplay();
}
Image Slider::thumbImageForState(unsigned state) const { return lookUp(thumbs_, state); }
Image Slider::minimumTrackImageForState(unsigned state) const { return lookUp(minimumTracks_, state); }
Image Slider::maximumTrackImageForState(unsigned state) const { return lookUp(maximumTracks_, state); }

Size Slider::thumbSize() const {
  const Image thumb = currentThumbImage();
  return thumb ? thumb.size() : Size(kDefaultThumb, kDefaultThumb);
}

Rect Slider::trackRectForBounds(const Rect& bounds) const {
  const Image track = minimumTrackImageForState(state());
  const double h = track ? track.size().height : kTrackHeight;
  return {bounds.x(), std::floor(bounds.midY() - h * 0.5), bounds.width(), h};
}

Rect Slider::thumbRectForBounds(const Rect& bounds, const Rect& track, double value) const {
  const Size t = thumbSize();
  const double span = maximum_ - minimum_;
  const double fraction = span > 0 ? (value - minimum_) / span : 0;
  // The thumb travels the track's width less its own, so it stays inside at both ends. On a 100
  // wide track at x 0 with a 23 wide thumb, a value half way gives 38.5, rounded to 39.
  const double x = track.x() + (track.width() - t.width) * fraction;
  return {std::round(x), std::floor(bounds.midY() - t.height * 0.5), t.width, t.height};
}

// Inverse of thumbRectForBounds(), so the two must change together: on a 100 wide track with a 23
// wide thumb, a centre at 50 gives (50 - 11.5) / 77 = 0.5. A track no wider than the thumb leaves
// no travel and yields the minimum.
double Slider::valueForThumbCenter(double x) const {
  const Rect track = trackRectForBounds(bounds());
  const double w = thumbSize().width;
  const double room = track.width() - w;
  if (room <= 0) return minimum_;
  const double fraction = std::clamp((x - track.x() - w * 0.5) / room, 0.0, 1.0);
  return minimum_ + fraction * (maximum_ - minimum_);
}

bool Slider::beginTrackingWithTouch(const Touch& touch, const Event&) {
  const Point p = touch.locationInView(this);
  const Rect thumb = thumbRectForBounds(bounds(), trackRectForBounds(bounds()), value_);
  if (!thumb.insetBy(-kGrabSlop, -kGrabSlop).contains(p)) return false;
  // Kept for the whole drag so that the thumb does not jump to centre itself under the finger.
  grabOffset_ = thumb.midX() - p.x;
  changedWhileTracking_ = false;
  return true;
}

bool Slider::continueTrackingWithTouch(const Touch& touch, const Event&) {
  const double v = valueForThumbCenter(touch.locationInView(this).x + grabOffset_);
  if (v == value_) return true;
  setValue(v);
  changedWhileTracking_ = true;
  if (continuous_) sendActionsForControlEvents(ControlEventValueChanged);
  return true;
}

void Slider::endTrackingWithTouch(const Touch&, const Event&) {
  if (changedWhileTracking_ && !continuous_) sendActionsForControlEvents(ControlEventValueChanged);
  changedWhileTracking_ = false;
}

// A cancelled drag keeps the value it reached, so a non-continuous slider still has to report it.
void Slider::cancelTrackingWithEvent(const Event*) {
  if (changedWhileTracking_ && !continuous_) sendActionsForControlEvents(ControlEventValueChanged);
  changedWhileTracking_ = false;
}

void Slider::draw(Canvas& canvas, const Rect& rect) {
  const Rect track = trackRectForBounds(rect);
  const Rect thumb = thumbRectForBounds(rect, track, value_);
  // Both halves meet under the thumb's centre, and the thumb is painted last to cover the joint.
  const Rect left(track.x(), track.y(), std::max(0.0, thumb.midX() - track.x()), track.height());
  const Rect right(thumb.midX(), track.y(), std::max(0.0, track.maxX() - thumb.midX()), track.height());
  const unsigned s = state();
  const double fade = isEnabled() ? 1.0 : 0.5;
  if (const Image img = maximumTrackImageForState(s)) canvas.drawImage(img, right, fade);
  else canvas.fillRoundedRect(right, track.height() * 0.5, Color::colorWithWhite(0.85, fade));
  if (const Image img = minimumTrackImageForState(s)) canvas.drawImage(img, left, fade);
  else canvas.fillRoundedRect(left, track.height() * 0.5, Color::rgb255(40, 120, 230, fade));
  if (const Image img = thumbImageForState(s)) {
    canvas.drawImage(img, thumb, fade);
  } else {
    canvas.fillEllipse(thumb, Color::whiteColor().withAlpha(fade));
    canvas.strokeRoundedRect(thumb.insetBy(0.5, 0.5), thumb.height() * 0.5, Color::colorWithWhite(0.6, fade), 1);
  }
}

}  // namespace kes
