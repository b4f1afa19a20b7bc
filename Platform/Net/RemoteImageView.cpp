/*
 * Shows a placeholder until a picture from a web address is ready, then draws the picture over the
 * bounds. setImageURL() drops the load in flight and starts another, whose bytes come back to
 * loaded(); that decodes, shrinks and stores the picture before telling the delegate. loader_ is
 * set while a load is pending.
 */
#include "Platform/Net/RemoteImageView.h"

#include <algorithm>

#include "Platform/Graphics/Canvas.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/Net/ImageLoader.h"

namespace kes {

// Like an image view it takes no touches, so a picture on a card never
// swallows the card's tap.
RemoteImageView::RemoteImageView(Image placeholder)
    : placeholder_(std::move(placeholder)), cache_(&ImageCache::shared()) {
  setUserInteractionEnabled(false);
}

RemoteImageView::RemoteImageView(const Rect& frame, Image placeholder)
    : View(frame), placeholder_(std::move(placeholder)), cache_(&ImageCache::shared()) {
  setUserInteractionEnabled(false);
}

RemoteImageView::~RemoteImageView() {
  *alive_ = false;
  cancelImageLoad();
}

void RemoteImageView::setImageURL(const std::string& url) {
  cancelImageLoad();
  url_ = url;
  if (!HttpRequest::isWebAddress(url)) return;   // file:, data: and the like stay placeholders
  // The callback captures a bare this, so it also holds a weak copy of the flag: once the view is
  // destroyed the lock fails and this is not touched.
  std::weak_ptr<bool> alive = alive_;
  loader_ = ImageLoader::load(
      url,
      [this, alive](const std::string* bytes, const HttpError& error) {
        if (auto a = alive.lock(); a && *a) loaded(bytes, error);
      },
      *cache_);
}

void RemoteImageView::cancelImageLoad() {
  if (!loader_) return;
  loader_->cancel();
  loader_.reset();
}

void RemoteImageView::loaded(const std::string* bytes, const HttpError& error) {
  // Cleared first, so isLoading() is already false when the delegate is called and may ask for
  // another address.
  loader_.reset();
  auto listener = delegate.lock();
  if (!bytes) {
    if (listener) listener->imageViewFailedToLoadImage(*this, error);
    return;
  }
  Image picture = Image::imageWithData(*bytes);
  if (picture.isNull()) {
    cache_->remove(url_);   // not a picture: fetch it again next time
    if (listener)
      listener->imageViewFailedToLoadImage(*this, HttpError::make(HttpErrorCode::Other, "the reply is not a picture"));
    return;
  }
  setImage(fittedForDisplay(picture));
  if (listener) listener->imageViewLoadedImage(*this);
}

void RemoteImageView::setImage(const Image& image) {
  image_ = image;
  setNeedsDisplay();
}

void RemoteImageView::setPlaceholderImage(const Image& placeholder) {
  placeholder_ = placeholder;
  setNeedsDisplay();
}

Image RemoteImageView::fittedForDisplay(const Image& image) {
  Size size = image.size();
  if (size.width <= 1024 && size.height <= 1024) return image;
  // The smaller ratio keeps the proportions: 2048 x 1024 gives min(0.25, 0.5) = 0.25, so 512 x
  // 256. The floor of 1 keeps a very thin picture visible: 4000 x 2 would otherwise become 0.256
  // high.
  double scale = std::min(512.0 / size.width, 512.0 / size.height);
  return image.scaledToSize(Size(std::max(1.0, size.width * scale), std::max(1.0, size.height * scale)));
}

void RemoteImageView::draw(Canvas& canvas, const Rect& rect) {
  const Image& shown = image_.isNull() ? placeholder_ : image_;
  if (!shown.isNull()) canvas.drawImage(shown, bounds());
}

}  // namespace kes
