// The volume slider: the platform's track suppressed, its own track and
// filled part drawn up to the thumb, the thumb 4 points lower, and a single
// touch first jumps to the nearest tenth of the width.
#pragma once

#include "Platform/UIKit/Slider.h"

class MediaVolumeSlider : public kes::Slider {
 public:
  explicit MediaVolumeSlider(const kes::Rect& frame);

  // As last laid out (layout answers are const: these follow them).
  mutable kes::Rect rcDefTrack;
  mutable kes::Rect rcThumb;

  kes::Rect trackRectForBounds(const kes::Rect& bounds) const override;
  kes::Rect thumbRectForBounds(const kes::Rect& bounds, const kes::Rect& trackRect, double value) const override;
  bool beginTrackingWithTouch(const kes::Touch& touch, const kes::Event& event) override;
  void draw(kes::Canvas& canvas, const kes::Rect& rect) override;

  // The value a touch at x jumps to: the nearest tenth of the width.
  static double tenthAt(double x, double width);
};
