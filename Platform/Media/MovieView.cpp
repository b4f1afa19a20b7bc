#include "Platform/Media/MovieView.h"

#include <algorithm>

#include "Platform/Graphics/Canvas.h"

namespace kes {

MovieView::MovieView() {
  setBackgroundColor(Color::blackColor());
  setUserInteractionEnabled(false);
}

Image& MovieView::frameForWriting(int width, int height) {
  if (frame_.isNull() || frame_.pixelWidth() != width || frame_.pixelHeight() != height) {
    frame_ = Image::blank(width, height, Color::blackColor());
  } else {
    frame_.makePixelsUnique();
  }
  return frame_;
}

void MovieView::frameDidChange() { setNeedsDisplay(); }

void MovieView::clearFrame() {
  frame_ = Image();
  setNeedsDisplay();
}

Rect MovieView::frameRectForBounds(const Rect& bounds) const {
  if (frame_.isNull() || bounds.size.width <= 0 || bounds.size.height <= 0) return {};
  const double w = frame_.pixelWidth();
  const double h = frame_.pixelHeight();
  const double scale = std::min(bounds.size.width / w, bounds.size.height / h);
  const double fw = w * scale;
  const double fh = h * scale;
  return {{bounds.origin.x + (bounds.size.width - fw) / 2, bounds.origin.y + (bounds.size.height - fh) / 2}, {fw, fh}};
}

void MovieView::draw(Canvas& canvas, const Rect& rect) {
  if (frame_.isNull()) return;
  canvas.drawImage(frame_, frameRectForBounds(rect));
}

}  // namespace kes
