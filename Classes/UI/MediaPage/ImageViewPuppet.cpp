/*
 * Loads one small still and replaces it with a cropped copy of fixed size. The spinner covers the
 * placeholder from construction until the load ends either way. An owner in a shared_ptr is needed
 * before an address is set, since the view makes itself the loader's delegate.
 */
#include "Classes/UI/MediaPage/ImageViewPuppet.h"

#include <cmath>

#include "Platform/Graphics/Canvas.h"

namespace {
constexpr double kCropRatio = ImageViewPuppet::kCropWidth / ImageViewPuppet::kCropHeight;
}  // namespace

ImageViewPuppet::ImageViewPuppet(const kes::Rect& frame) {
  setFrame(frame);
  const kes::Image placeholder = kes::Image::imageNamed("seeSixPhotoDefaultImage.png");
  imageView = std::make_shared<kes::RemoteImageView>(kes::Rect{{0, 0}, placeholder.size()}, placeholder);
  // Without a placeholder picture the image view would have no size, so it takes the whole
  // thumbnail.
  if (placeholder.size().width <= 0) imageView->setFrame(bounds());
  addSubview(imageView);
  defaultImageView = std::make_shared<kes::ActivityIndicatorView>(kes::ActivityIndicatorViewStyle::White);
  defaultImageView->setFrame(bounds());
  defaultImageView->startAnimating();
  addSubview(defaultImageView);
}

ImageViewPuppet::~ImageViewPuppet() { imageView->cancelImageLoad(); }

void ImageViewPuppet::setImageUrl(const std::string& url) {
  imageView->delegate = std::dynamic_pointer_cast<kes::RemoteImageViewDelegate>(shared_from_this());
  imageView->setImageURL(url);
}

kes::Rect ImageViewPuppet::cropFrame(kes::Size picture) {
  if (picture.width <= 0 || picture.height <= 0) return {0, 0, kCropWidth, kCropHeight};
  const double ratio = picture.width / picture.height;
  double w = kCropWidth, h = kCropHeight;
  // The picture is scaled to cover the canvas and the excess falls outside. 1600 x 900 becomes
  // 177.8 x 100 at x -12, losing both sides; 300 x 400 becomes 152 x 202.7 at y 0, losing the
  // bottom.
  if (ratio > kCropRatio) {
    w = picture.width * kCropHeight / picture.height;
  } else if (ratio < kCropRatio) {
    h = picture.height * kCropWidth / picture.width;
  }
  return {std::trunc((kCropWidth - w) / 2), 0, w, h};
}

kes::Image ImageViewPuppet::clipFitImage(const kes::Image& picture) {
  kes::Image crop = kes::Image::blank(static_cast<int>(kCropWidth), static_cast<int>(kCropHeight));
  {
    kes::Canvas canvas(crop);
    canvas.drawImage(picture, cropFrame(picture.size()));
  }
  return crop;
}

void ImageViewPuppet::imageViewLoadedImage(kes::RemoteImageView& view) {
  defaultImageView->stopAnimating();
  view.setImage(clipFitImage(view.image()));
  // The view had the placeholder's size until now, which need not match the crop.
  view.setFrame({0, 0, kCropWidth, kCropHeight});
}

void ImageViewPuppet::imageViewFailedToLoadImage(kes::RemoteImageView&, const kes::HttpError&) {
  defaultImageView->stopAnimating();
}
