/*
 * Holds one picture and draws it fitted into the view. showFrame() and clearFrame() swap the held
 * image and ask for a redraw; draw() then gets the place from frameRectForBounds(). Sizes travel
 * the other way, through the handler, so frames can be made to match the box.
 */
#include "Platform/Media/MovieView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Canvas.h"

namespace kes {

MovieView::MovieView() {
  setBackgroundColor(Color::blackColor());
  setUserInteractionEnabled(false);
}

void MovieView::setSizeHandler(std::function<void(Size)> handler) {
  sizeHandler_ = std::move(handler);
  // An empty size is held back here, but boundsSizeDidChange() passes on whatever size it finds.
  const Size size = bounds().size;
  if (sizeHandler_ && size.width > 0 && size.height > 0) sizeHandler_(size);
}

void MovieView::boundsSizeDidChange() {
  if (sizeHandler_) sizeHandler_(bounds().size);
}

void MovieView::showFrame(Image frame) {
  frame_ = std::move(frame);
  setNeedsDisplay();
}

void MovieView::clearFrame() {
  frame_ = Image();
  setNeedsDisplay();
}

Rect MovieView::frameRectForBounds(const Rect& bounds) const {
  if (frame_.isNull() || bounds.size.width <= 0 || bounds.size.height <= 0) return {};
  const double w = frame_.pixelWidth();
  const double h = frame_.pixelHeight();
  // The smaller ratio lets both sides fit: 1920x1080 in an 800x600 box becomes 800x450.
  const double scale = std::min(bounds.size.width / w, bounds.size.height / h);
  const double fw = w * scale;
  const double fh = h * scale;
  // Fitted to within a pixel: the frame was rendered for this box.
  if (std::fabs(fw - w) < 1 && std::fabs(fh - h) < 1 && w <= bounds.size.width + 0.5 &&
      h <= bounds.size.height + 0.5) {
    // Whole-pixel origins avoid resampling: 800x449 in 800x600 has y 75.5, rounded to 76.
    return {{std::round(bounds.origin.x + (bounds.size.width - w) / 2),
             std::round(bounds.origin.y + (bounds.size.height - h) / 2)},
            {w, h}};
  }
  return {{bounds.origin.x + (bounds.size.width - fw) / 2, bounds.origin.y + (bounds.size.height - fh) / 2}, {fw, fh}};
}

void MovieView::draw(Canvas& canvas, const Rect& rect) {
  if (frame_.isNull()) return;
  canvas.drawImage(frame_, frameRectForBounds(rect));
}

}  // namespace kes
