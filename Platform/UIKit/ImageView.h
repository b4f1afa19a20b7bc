// Shows one picture in its bounds, stretched to fill them or fitted whole
// with its proportions kept; a second picture can stand in while the view
// is highlighted. Image views take no touches unless told to, so a picture
// laid over a button never swallows its taps. Main thread only; the view
// holds its pictures (cheap shared handles).
#pragma once

#include "Platform/Graphics/Image.h"
#include "Platform/UIKit/View.h"

namespace kes {

enum class ViewContentMode { ScaleToFill = 0, ScaleAspectFit = 1 };

class ImageView : public View {
 public:
  ImageView();
  explicit ImageView(const Rect& frame);
  // A view of the picture's size at (0, 0).
  explicit ImageView(const Image& image);

  const Image& image() const { return image_; }
  void setImage(const Image& image);
  const Image& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(const Image& image);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  ViewContentMode contentMode() const { return contentMode_; }
  void setContentMode(ViewContentMode mode);

  // The picture's size (0 x 0 without one).
  Size sizeThatFits(Size size) const override;
  // Where the picture is drawn within bounds for the content mode.
  Rect imageRectForBounds(const Rect& bounds) const;
  void draw(Canvas& canvas, const Rect& rect) override;

 private:
  const Image& shownImage() const;

  Image image_;
  Image highlightedImage_;
  bool highlighted_ = false;
  ViewContentMode contentMode_ = ViewContentMode::ScaleToFill;
};

}  // namespace kes
