/*
 * Paints its own volume track and lets a single touch set the level at once, in tenths of the
 * range. The two rect methods leave their results in rcDefTrack and rcThumb, where draw picks them
 * up.
 */
#include "Classes/UI/Player/MediaVolumeSlider.h"

#include <cmath>

#include "Classes/UI/Player/PlayerSliderPainter.h"
#include "Platform/UIKit/Event.h"
#include "Platform/UIKit/Touch.h"

using namespace kes;

MediaVolumeSlider::MediaVolumeSlider(const Rect& frame) : Slider(frame) {
  setThumbImage(Image::imageNamed("player_slider_soundPos.png"), ControlStateNormal);
  setThumbImage(Image::imageNamed("player_slider_soundPos_press.png"), ControlStateHighlighted);
}

Rect MediaVolumeSlider::trackRectForBounds(const Rect& bounds) const {
  rcDefTrack = Slider::trackRectForBounds(bounds);
  Rect track = rcDefTrack;
  // Without height the base slider's own track takes no room; draw paints one from the full rect
  // kept in rcDefTrack.
  track.size.height = 0;
  return track;
}

Rect MediaVolumeSlider::thumbRectForBounds(const Rect& bounds, const Rect& trackRect, double value) const {
  rcThumb = Slider::thumbRectForBounds(bounds, trackRect, value);
  rcThumb.origin.y += 4;
  return rcThumb;
}

double MediaVolumeSlider::tenthAt(double x, double width) {
  if (width <= 0) return 0;
  // For example, x 57 in a width of 200 gives 2.85, rounded to 3, so 0.3.
  return std::round(x / width * 10) / 10;
}

bool MediaVolumeSlider::beginTrackingWithTouch(const Touch& touch, const Event& event) {
  if (event.touchesForView(this).size() == 1) {
    const double tenth = tenthAt(touch.locationInView(this).x, bounds().size.width);
    const double before = value();
    setValue(minimumValue() + tenth * (maximumValue() - minimumValue()));
    // A tap sets the level as a drag does, so the system (and the next player) has it.
    if (value() != before) sendActionsForControlEvents(ControlEventValueChanged);
  }
  return Slider::beginTrackingWithTouch(touch, event);
}

void MediaVolumeSlider::draw(Canvas& canvas, const Rect& rect) {
  // Called for their side effect: they refresh rcDefTrack and rcThumb for the current bounds and
  // value, the track first because the thumb is placed on it.
  trackRectForBounds(bounds());
  thumbRectForBounds(bounds(), rcDefTrack, value());
  const double x0 = rcDefTrack.origin.x + 14;
  const double w = rcDefTrack.size.width - 28;
  canvas.drawImage(Image::imageNamed("player_sound_sliderbar.png"), Rect(x0, 8, w, 7));
  // The filled part ends at the thumb's centre. With a track from 0 to 200, x0 is 14; a thumb 20
  // wide at 80 has its centre at 90, so 76 is filled. Near the low end the centre can lie left of
  // x0, hence the floor of 0.
  const double filled = std::max(0.0, rcThumb.origin.x + rcThumb.size.width / 2 - x0);
  PlayerSliderPainter::drawPart(canvas, PlayerSliderPainter::stretchable("player_sound_progressed.png", 2),
                                Rect(x0, 8, filled, 6));
  Slider::draw(canvas, rect);   // the thumb, over the track
}
