// The picture of a movie player: a view that shows the player's latest frame
// fitted whole into its bounds (proportions kept, black around it). The player
// renders each frame at the size the view shows it and hands it over on the
// main thread, so drawing it is a plain copy, and a window and a headless
// screenshot show the same frame. Main thread only; the player owns its view,
// the view knows nothing of the player but the size handler it is given.
#pragma once

#include <functional>

#include "Platform/Graphics/Image.h"
#include "Platform/UIKit/View.h"

namespace kes {

class MovieView : public View {
 public:
  MovieView();

  // Told the bounds' size whenever it changes (and at once, when it has one).
  void setSizeHandler(std::function<void(Size)> handler);
  // The next frame to show; its pixels are not written again while it is held.
  void showFrame(Image frame);
  const Image& frame() const { return frame_; }   // null before the first frame
  void clearFrame();

  // Where the frame lies within bounds: a frame made for this size is placed
  // on whole pixels at its own size; any other is scaled to fit.
  Rect frameRectForBounds(const Rect& bounds) const;
  void draw(Canvas& canvas, const Rect& rect) override;

 protected:
  void boundsSizeDidChange() override;

 private:
  Image frame_;
  std::function<void(Size)> sizeHandler_;
};

}  // namespace kes
