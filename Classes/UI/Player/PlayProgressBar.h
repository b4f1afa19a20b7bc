// The progress slider of the player's bar: its own track with the played
// part up to the thumb and the buffered (or downloaded) part, the platform's
// track suppressed and the thumb 4 points lower. It takes a drag only while
// moveAbled is set (bar states playing and paused).
#pragma once

#include "Platform/UIKit/Slider.h"

class PlayProgressBar : public kes::Slider {
 public:
  explicit PlayProgressBar(const kes::Rect& frame);

  float playAbleProgress() const { return playAbleProgress_; }
  void setPlayAbleProgress(float seconds);
  bool moveAbled = false;
  mutable kes::Rect rcThumb;      // as last laid out
  mutable kes::Rect rcDefTrack;

  kes::Rect trackRectForBounds(const kes::Rect& bounds) const override;
  kes::Rect thumbRectForBounds(const kes::Rect& bounds, const kes::Rect& trackRect, double value) const override;
  bool beginTrackingWithTouch(const kes::Touch& touch, const kes::Event& event) override;
  void draw(kes::Canvas& canvas, const kes::Rect& rect) override;

  // The width of the buffered part for a track of width w.
  double bufferedWidth(double w) const;

 private:
  float playAbleProgress_ = 0;
};
