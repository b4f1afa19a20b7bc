// The picture of a movie player: a view that shows the player's latest frame
// fitted whole into its bounds (proportions kept, black around it). The player
// writes each new frame into the view's picture on the main thread, so a
// window and a headless screenshot show the same frame. Main thread only; the
// player owns its view, the view knows nothing of the player.
#pragma once

#include "Platform/Graphics/Image.h"
#include "Platform/UIKit/View.h"

namespace kes {

class MovieView : public View {
 public:
  MovieView();

  // The picture to write the next frame into: width x height pixels, its own
  // pixels (not shared with a copy someone kept). Call frameDidChange() after.
  Image& frameForWriting(int width, int height);
  void frameDidChange();
  const Image& frame() const { return frame_; }   // null before the first frame
  void clearFrame();

  // Where the frame lies within bounds.
  Rect frameRectForBounds(const Rect& bounds) const;
  void draw(Canvas& canvas, const Rect& rect) override;

 private:
  Image frame_;
};

}  // namespace kes
