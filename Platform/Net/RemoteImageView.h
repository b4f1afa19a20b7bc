// A view that shows a picture from a server: its placeholder (if it has one)
// until the picture arrives, then the picture, drawn to fill the bounds. The
// picture comes through ImageLoader (image cache, then network); a picture
// wider or taller than 1024 points is redrawn, keeping its proportions, to fit
// within 512 x 512 before it is shown. The delegate hears on the main loop
// that the picture was shown (cache hits included) or that the load failed;
// after cancelImageLoad(), or once the view is gone, it hears nothing.
// Main thread only. The delegate is not retained.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Image.h"
#include "Platform/Net/HttpError.h"
#include "Platform/UIKit/View.h"

namespace kes {

class ImageCache;
class ImageLoader;
class RemoteImageView;

class RemoteImageViewDelegate {
 public:
  virtual ~RemoteImageViewDelegate() = default;
  virtual void imageViewLoadedImage(RemoteImageView& view) {}
  virtual void imageViewFailedToLoadImage(RemoteImageView& view, const HttpError& error) {}
};

class RemoteImageView : public View {
 public:
  explicit RemoteImageView(Image placeholder = Image());
  RemoteImageView(const Rect& frame, Image placeholder);
  ~RemoteImageView() override;

  std::weak_ptr<RemoteImageViewDelegate> delegate;

  // Starts loading the address (cancelling a load in flight); an empty
  // address, or one that is not http or https, cancels and leaves the
  // placeholder. Like an image view, the view takes no touches by default.
  void setImageURL(const std::string& url);
  const std::string& imageURL() const { return url_; }
  void cancelImageLoad();
  bool isLoading() const { return loader_ != nullptr; }

  const Image& image() const { return image_; }   // null until a picture was shown
  void setImage(const Image& image);              // e.g. a crop the delegate makes
  const Image& placeholderImage() const { return placeholder_; }
  void setPlaceholderImage(const Image& placeholder);
  // The cache the view loads through (the shared one unless set).
  void setImageCache(ImageCache& cache) { cache_ = &cache; }

  // A picture wider or taller than 1024 scaled down to fit 512 x 512; any
  // other picture as it is.
  static Image fittedForDisplay(const Image& image);

  void draw(Canvas& canvas, const Rect& rect) override;

 private:
  void loaded(const std::string* bytes, const HttpError& error);

  Image placeholder_;
  Image image_;
  std::string url_;
  ImageCache* cache_;
  std::shared_ptr<ImageLoader> loader_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kes
