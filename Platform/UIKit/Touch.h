// One finger on the screen, from touch-down to lift or cancel. The window
// makes touches from the host's input and keeps the view it first hit for
// the whole touch, even if that view moves or leaves the tree. Locations are
// kept in window coordinates and converted on request. Main thread only.
#pragma once

#include <memory>

#include "Platform/Graphics/Point.h"

namespace kes {

class View;
class Window;

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

class Touch {
 public:
  Touch(int identifier, std::shared_ptr<View> view, Window* window, Point windowLocation,
        double timestamp, int tapCount);

  int identifier() const { return identifier_; }
  TouchPhase phase() const { return phase_; }
  int tapCount() const { return tapCount_; }
  double timestamp() const { return timestamp_; }
  const std::shared_ptr<View>& view() const { return view_; }
  Window* window() const { return window_; }

  // In the coordinates of view; nullptr means the window's.
  Point locationInView(const View* view) const;
  Point previousLocationInView(const View* view) const;
  Point windowLocation() const { return location_; }

  // For the window while it delivers the touch.
  void update(TouchPhase phase, Point windowLocation, double timestamp);

 private:
  int identifier_;
  std::shared_ptr<View> view_;
  Window* window_;
  Point location_;
  Point previous_;
  double timestamp_;
  int tapCount_;
  TouchPhase phase_ = TouchPhase::Began;
};

}  // namespace kes
