// The stills card of the detail page ("剧照"): a strip of up to 12 stills,
// 90 high, laid out as soon as the pictures that arrived fill the strip's
// 480 points (or none is still loading); the rest are cancelled. A 13 s
// timer gives up on a slow strip: then nothing is shown, and a picture that
// arrives later is ignored. A tap on the shown strip tells the delegate.
// Make it with std::make_shared and then init(). Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "Classes/UI/MediaPage/MediaCardView.h"
#include "Classes/UI/MediaPage/MediaStagePhotoViewDelegate.h"
#include "Platform/Net/RemoteImageView.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"

class StagePhotoContentEntity;

namespace kes {
class Timer;
}

class MediaStagePhotoView : public MediaCardView, public kes::RemoteImageViewDelegate {
 public:
  static constexpr double kLoadingTimeoutSeconds = 13.0;
  static constexpr double stagePhotoOriginY = 35;
  static constexpr double photoOriginBegX = 11;
  static constexpr double stagePhotoHeight = 90;
  static constexpr double stagePhotoGap = 2;
  static constexpr double stagePhotoTotalWidth = 480;

  MediaStagePhotoView();
  ~MediaStagePhotoView() override;

  std::weak_ptr<MediaStagePhotoViewDelegate> delegate;
  std::vector<std::shared_ptr<kes::RemoteImageView>> unLoadedimageViewArray;
  std::vector<std::shared_ptr<kes::RemoteImageView>> loadedImageViewArray;
  std::shared_ptr<kes::Button> stagePhotoBtn;
  std::shared_ptr<kes::ActivityIndicatorView> loadingAni;

  static kes::Rect viewFrame() { return {25, 433, 491, 136}; }

  void init();
  void beginLoading();
  void endLoading();
  // Entries without a middle_pic are skipped.
  void refreshView(const std::vector<std::shared_ptr<StagePhotoContentEntity>>& photos);
  bool isLoaded() const { return isLoaded_; }

  void imageViewLoadedImage(kes::RemoteImageView& view) override;
  void imageViewFailedToLoadImage(kes::RemoteImageView& view, const kes::HttpError& error) override;

  // The width of a still shown 90 high.
  static double stretchedWidth(kes::Size picture);
  // Whether the arrived widths fill the strip (or nothing is still loading).
  static bool checkLoadedEnough(const std::vector<double>& loadedWidths, size_t stillLoading);
  // The frames of the arrived stills in the strip, the last one cut to fit.
  static std::vector<kes::Rect> stripFrames(const std::vector<double>& loadedWidths);

 private:
  void loadImageEnd();
  void loadingImgTimeout();
  void clearAllImages();
  void cancelAllImageLoading();
  void stopTimer();
  bool enoughLoaded() const;
  void cutImg(kes::RemoteImageView& view, double width);
  std::shared_ptr<kes::RemoteImageView> takeUnloaded(const kes::RemoteImageView& view);

  bool isLoaded_ = false;
  std::shared_ptr<kes::Timer> loadingTimer_;
};
