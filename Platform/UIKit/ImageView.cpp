/*
 * Draws the normal or the highlighted picture into a rectangle chosen by the content mode. The
 * setters ask for a redraw only when something really changes, so setting the same picture again
 * costs nothing.
 */
#include "Platform/UIKit/ImageView.h"

#include <algorithm>

#include "Platform/Graphics/Canvas.h"

namespace kes {

ImageView::ImageView() : ImageView(Rect()) {}

ImageView::ImageView(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(const Image& image) : ImageView(Rect(Point(), image.size())) { image_ = image; }

namespace {
// The caps count as well, since the same pixels with other caps stretch differently.
bool samePicture(const Image& a, const Image& b) {
  return a.sharesPixelsWith(b) && a.hasCaps() == b.hasCaps() && a.capInsets() == b.capInsets();
}
}  // namespace

void ImageView::setImage(const Image& image) {
  if (samePicture(image, image_)) return;
  image_ = image;
  setNeedsDisplay();
}

void ImageView::setHighlightedImage(const Image& image) {
  if (samePicture(image, highlightedImage_)) return;
  highlightedImage_ = image;
  setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  setNeedsDisplay();
}

void ImageView::setContentMode(ViewContentMode mode) {
  if (mode == contentMode_) return;
  contentMode_ = mode;
  setNeedsDisplay();
}

const Image& ImageView::shownImage() const {
  return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

// Goes by the normal picture even while highlighted, so a highlight does not change the fitted
// size.
Size ImageView::sizeThatFits(Size) const { return image_ ? image_.size() : Size(); }

Rect ImageView::imageRectForBounds(const Rect& bounds) const {
  const Image& image = shownImage();
  // A picture with caps is made to stretch, so it fills the bounds in either mode.
  if (!image || contentMode_ == ViewContentMode::ScaleToFill || image.hasCaps()) return bounds;
  const Size s = image.size();
  if (s.width <= 0 || s.height <= 0) return bounds;
  // The smaller ratio keeps the whole picture inside: 100 x 50 in 60 x 60 gives min(0.6, 1.2) =
  // 0.6, so 60 x 30 placed 15 points down. Small pictures are enlarged the same way.
  const double k = std::min(bounds.width() / s.width, bounds.height() / s.height);
  const Size fitted(s.width * k, s.height * k);
  return {bounds.midX() - fitted.width * 0.5, bounds.midY() - fitted.height * 0.5, fitted.width, fitted.height};
}

void ImageView::draw(Canvas& canvas, const Rect& rect) {
  const Image& image = shownImage();
  if (!image) return;
  canvas.drawImage(image, imageRectForBounds(rect));
}

}  // namespace kes
