// One large still of the photo viewer: a white spinner in the middle until
// the picture arrives, then the picture fitted into the page and centred.
// downloadState: 0 not loaded, 1 loaded, 3 failed (the spinner stays). The
// still cannot be zoomed: its largest zoom is its fitted size.
// Main thread only; downloadState may be read from anywhere.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "Classes/UI/MediaPage/DAImageScrollViewProtocol.h"
#include "Platform/Net/RemoteImageView.h"
#include "Platform/UIKit/ActivityIndicatorView.h"

class DAImageScrollView : public kes::View, public kes::RemoteImageViewDelegate {
 public:
  static constexpr int kNotLoaded = 0;
  static constexpr int kLoaded = 1;
  static constexpr int kFailed = 3;

  explicit DAImageScrollView(const kes::Rect& frame);
  ~DAImageScrollView() override;

  std::shared_ptr<kes::RemoteImageView> imageView;
  std::shared_ptr<kes::ActivityIndicatorView> defaultImageView;
  kes::Image image;
  int index = -1;   // still number from 1

  // SetImageUrl: an empty address shows the spinner only.
  void setImageUrl(const std::string& url);
  void setIndex(int still) { index = still; }
  void setDownloadStateDelegate(std::weak_ptr<DAImageScrollViewProtocol> delegate) { delegate_ = std::move(delegate); }
  int downloadState() const { return state_.load(); }
  // Drops the picture and the load: back to the spinner.
  void reset();

  // The picture's fitted frame within bounds of the given size.
  static kes::Rect fittedFrame(kes::Size picture, kes::Size bounds);

  void imageViewLoadedImage(kes::RemoteImageView& view) override;
  void imageViewFailedToLoadImage(kes::RemoteImageView& view, const kes::HttpError& error) override;

 private:
  void updateLayout();
  std::weak_ptr<DAImageScrollViewProtocol> delegate_;
  std::atomic<int> state_{kNotLoaded};
};
