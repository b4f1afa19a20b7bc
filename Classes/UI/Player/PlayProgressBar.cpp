/*
 * Paints the slider's track in its own pieces and leaves only the thumb to the platform. The two
 * layout overrides note their rectangles in mutable fields, and draw() measures the played part
 * from them.
 */
#include "Classes/UI/Player/PlayProgressBar.h"

#include <algorithm>
#include <cmath>

#include "Classes/UI/Player/PlayerSliderPainter.h"

using namespace kes;

PlayProgressBar::PlayProgressBar(const Rect& frame) : Slider(frame) {
  setThumbImage(Image::imageNamed("player_slider_pos.png"), ControlStateNormal);
  setThumbImage(Image::imageNamed("player_slider_pos_press.png"), ControlStateHighlighted);
}

void PlayProgressBar::setPlayAbleProgress(float seconds) {
  playAbleProgress_ = seconds;
  setNeedsDisplay();
}

Rect PlayProgressBar::trackRectForBounds(const Rect& bounds) const {
  // The full track is kept for draw(); only the returned copy loses its height.
  rcDefTrack = Slider::trackRectForBounds(bounds);
  Rect track = rcDefTrack;
  track.size.height = 0;
  return track;
}

Rect PlayProgressBar::thumbRectForBounds(const Rect& bounds, const Rect& trackRect, double value) const {
  rcThumb = Slider::thumbRectForBounds(bounds, trackRect, value);
  rcThumb.origin.y += 4;
  return rcThumb;
}

bool PlayProgressBar::beginTrackingWithTouch(const Touch& touch, const Event& event) {
  if (!moveAbled) return false;
  return Slider::beginTrackingWithTouch(touch, event);
}

double PlayProgressBar::bufferedWidth(double w) const {
  const double range = maximumValue() - minimumValue();
  // The range is 0 while no duration is known, and the division below needs more.
  if (range <= 0) return 0;
  // With w 1000 and a range of 3600, 1800 buffered seconds give 500 + 14 = 514; a full buffer
  // gives 1014, cut to 1000.
  return std::min(w, std::floor(playAbleProgress_ * w / range + 14));
}

void PlayProgressBar::draw(Canvas& canvas, const Rect& rect) {
  // Called for the fields they refresh, in this order, as the second reads rcDefTrack.
  trackRectForBounds(bounds());
  thumbRectForBounds(bounds(), rcDefTrack, value());
  const double x0 = rcDefTrack.origin.x + 14;
  const double w = rcDefTrack.size.width - 28;
  // Measured to the thumb's centre from a track inset by 14 at each end; clamped, as the centre
  // can lie left of x0.
  const double played = std::max(0.0, rcThumb.origin.x + rcThumb.size.width / 2 - x0);
  PlayerSliderPainter::drawPart(canvas, PlayerSliderPainter::stretchable("player_slider_playedbar.png", 1),
                                Rect(x0, 7, played, 8));
  canvas.drawImage(PlayerSliderPainter::stretchable("player_slider_soundbar.png", 5), Rect(x0, 7, w, 9));
  if (playAbleProgress_ > 0)
    canvas.drawImage(PlayerSliderPainter::stretchable("player_slider_playabledBar.png", 2),
                     Rect(x0, 7, bufferedWidth(w), 8));
  Slider::draw(canvas, rect);   // the thumb, over the track
}
