/*
 * Shows one remote picture with a spinner over its place until it arrives. Setting an address
 * first resets the view, then starts the load; success stores the picture, fits it and tells the
 * listener, while failure only changes the state. The state is atomic, so it can be polled from
 * another thread.
 */
#include "Classes/UI/MediaPage/DAImageScrollView.h"

#include <cmath>

#include "Classes/UI/MediaPage/PhotoUIInfoConfig.h"

DAImageScrollView::DAImageScrollView(const kes::Rect& frame) {
  setFrame(frame);
  setBackgroundColor(kes::Color::clearColor());
  imageView = std::make_shared<kes::RemoteImageView>();
  imageView->setHidden(true);
  addSubview(imageView);
  defaultImageView = std::make_shared<kes::ActivityIndicatorView>(kes::ActivityIndicatorViewStyle::WhiteLarge);
  defaultImageView->setFrame(PhotoUIInfoConfig::rectInRectCenter(bounds(), defaultImageView->frame().size));
  defaultImageView->startAnimating();
  addSubview(defaultImageView);
}

DAImageScrollView::~DAImageScrollView() { imageView->cancelImageLoad(); }

void DAImageScrollView::reset() {
  // The old load is cancelled before the picture is cleared, so it cannot fill the view again
  // afterwards.
  imageView->cancelImageLoad();
  imageView->setImage(kes::Image());
  imageView->setHidden(true);
  image = kes::Image();
  state_ = kNotLoaded;
  defaultImageView->startAnimating();
}

void DAImageScrollView::setImageUrl(const std::string& url) {
  reset();
  // Set here because shared_from_this does not work in the constructor.
  imageView->delegate = std::dynamic_pointer_cast<kes::RemoteImageViewDelegate>(shared_from_this());
  imageView->setImageURL(url);
}

kes::Rect DAImageScrollView::fittedFrame(kes::Size picture, kes::Size bounds) {
  if (picture.width <= 0 || picture.height <= 0) return {};
  double w, h;
  // The longer side is fitted first, then both are shrunk if the other side still overflows. In
  // 1024 x 768 a 1200 x 1000 picture becomes 1024 x 853.3, then 921.6 x 768, placed at x 51, y 0.
  if (picture.width > picture.height) {
    w = bounds.width;
    h = picture.height * bounds.width / picture.width;
    if (h > bounds.height) {
      w *= bounds.height / h;
      h = bounds.height;
    }
  } else {
    h = bounds.height;
    w = picture.width * bounds.height / picture.height;
    if (w > bounds.width) {
      h *= bounds.width / w;
      w = bounds.width;
    }
  }
  // Only the origin is cut to whole points; the size keeps its fraction.
  return {std::trunc((bounds.width - w) / 2), std::trunc((bounds.height - h) / 2), w, h};
}

void DAImageScrollView::updateLayout() { imageView->setFrame(fittedFrame(image.size(), bounds().size)); }

void DAImageScrollView::imageViewLoadedImage(kes::RemoteImageView& view) {
  if (&view != imageView.get()) return;
  defaultImageView->stopAnimating();
  image = view.image();
  state_ = kLoaded;
  imageView->setHidden(false);
  updateLayout();
  // Told last, when state, picture and frame are already in place for the listener to read.
  if (auto listener = delegate_.lock()) listener->notifyDownloadStateChange(kLoaded, index);
}

void DAImageScrollView::imageViewFailedToLoadImage(kes::RemoteImageView& view, const kes::HttpError&) {
  if (&view == imageView.get()) state_ = kFailed;
}
