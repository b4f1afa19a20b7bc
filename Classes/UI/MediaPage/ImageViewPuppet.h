// One thumbnail of the photo viewer's strip, 153 x 100: the placeholder
// picture and a white spinner until its still arrives, then the still
// cropped to 152 x 100 (a wide one loses both sides, a tall one its bottom).
// A failed load keeps the placeholder. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Platform/Net/RemoteImageView.h"
#include "Platform/UIKit/ActivityIndicatorView.h"

class ImageViewPuppet : public kes::View, public kes::RemoteImageViewDelegate {
 public:
  static constexpr double kCropWidth = 152;
  static constexpr double kCropHeight = 100;

  explicit ImageViewPuppet(const kes::Rect& frame);
  ~ImageViewPuppet() override;

  std::shared_ptr<kes::RemoteImageView> imageView;
  std::shared_ptr<kes::ActivityIndicatorView> defaultImageView;

  void setImageUrl(const std::string& url);

  // clipFitImage: where the picture is drawn in the 152 x 100 canvas.
  static kes::Rect cropFrame(kes::Size picture);
  static kes::Image clipFitImage(const kes::Image& picture);

  void imageViewLoadedImage(kes::RemoteImageView& view) override;
  void imageViewFailedToLoadImage(kes::RemoteImageView& view, const kes::HttpError& error) override;
};
