/*
 * Holds a touch's current and previous points in window coordinates and converts them into a
 * view's space at the moment of asking, so the answers follow a view that has moved.
 */
#include "Platform/UIKit/Touch.h"

#include "Platform/UIKit/View.h"

namespace kes {

Touch::Touch(int identifier, std::shared_ptr<View> view, Window* window, Point windowLocation, double timestamp,
             int tapCount)
    : identifier_(identifier),
      view_(std::move(view)),
      window_(window),
      location_(windowLocation),
      previous_(windowLocation),
      timestamp_(timestamp),
      tapCount_(tapCount) {}

Point Touch::locationInView(const View* view) const {
  return view ? view->convertPointFromView(location_, nullptr) : location_;
}

Point Touch::previousLocationInView(const View* view) const {
  return view ? view->convertPointFromView(previous_, nullptr) : previous_;
}

void Touch::update(TouchPhase phase, Point windowLocation, double timestamp) {
  // Began leaves previous_ as constructed; later phases copy the old location first.
  if (phase != TouchPhase::Began) previous_ = location_;
  location_ = windowLocation;
  timestamp_ = timestamp;
  phase_ = phase;
}

}  // namespace kes
