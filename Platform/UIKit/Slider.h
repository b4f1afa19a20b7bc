// A value between a minimum and a maximum, picked by dragging the thumb
// along the track. While the thumb is dragged the value follows and each
// change sends value-changed (or only on release when not continuous).
// A touch off the thumb moves nothing. The track is drawn with the minimum
// picture left of the thumb and the maximum picture right of it (plain
// bars without pictures); trackRectForBounds() and thumbRectForBounds()
// place them and may be overridden. Main thread only.
#pragma once

#include <map>

#include "Platform/Graphics/Image.h"
#include "Platform/UIKit/Control.h"

namespace kes {

class Slider : public Control {
 public:
  Slider();
  explicit Slider(const Rect& frame);

  double value() const { return value_; }
  void setValue(double value) { setValue(value, false); }
  void setValue(double value, bool animated);   // clamped to the range; sends nothing
  double minimumValue() const { return minimum_; }
  void setMinimumValue(double value);
  double maximumValue() const { return maximum_; }
  void setMaximumValue(double value);
  bool isContinuous() const { return continuous_; }
  void setContinuous(bool continuous) { continuous_ = continuous; }

  void setThumbImage(const Image& image, unsigned state);
  void setMinimumTrackImage(const Image& image, unsigned state);
  void setMaximumTrackImage(const Image& image, unsigned state);
  Image thumbImageForState(unsigned state) const;
  Image minimumTrackImageForState(unsigned state) const;
  Image maximumTrackImageForState(unsigned state) const;
  Image currentThumbImage() const { return thumbImageForState(state()); }

  virtual Rect trackRectForBounds(const Rect& bounds) const;
  virtual Rect thumbRectForBounds(const Rect& bounds, const Rect& trackRect, double value) const;

  bool beginTrackingWithTouch(const Touch& touch, const Event& event) override;
  bool continueTrackingWithTouch(const Touch& touch, const Event& event) override;
  void endTrackingWithTouch(const Touch& touch, const Event& event) override;
  void cancelTrackingWithEvent(const Event* event) override;
  void draw(Canvas& canvas, const Rect& rect) override;

 private:
  static Image lookUp(const std::map<unsigned, Image>& images, unsigned state);
  Size thumbSize() const;
  double valueForThumbCenter(double x) const;

  double value_ = 0;
  double minimum_ = 0;
  double maximum_ = 1;
  bool continuous_ = true;
  bool changedWhileTracking_ = false;
  double grabOffset_ = 0;   // from the touch to the thumb's centre
  std::map<unsigned, Image> thumbs_;
  std::map<unsigned, Image> minimumTracks_;
  std::map<unsigned, Image> maximumTracks_;
};

}  // namespace kes
