// The tile of one download task on the download page (320 x 133): poster,
// name, speed and size texts, progress bar, the pause or resume button, the
// preview button over the poster, and in edit mode a dark veil with a delete
// button at the corner. The tile holds no task logic: the page sets its
// fields from task snapshots and hears its buttons through
// DlViewButtonsResponseDelegate; the grid hears the delete button through
// DownloadViewCtlDelete and keeps the tile's tag equal to its index.
// Make it with std::make_shared, set the fields, then createSubViews().
// Main thread; both delegates are held weakly.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Download/DlViewButtonsResponseDelegate.h"
#include "Classes/Download/DownloadProgressBar.h"
#include "Classes/Download/DownloadViewCtlDelete.h"
#include "Platform/Net/RemoteImageView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/View.h"

class DownloadProgressView : public kes::View, public kes::RemoteImageViewDelegate {
 public:
  static constexpr double kWidth = 320;
  static constexpr double kHeight = 133;
  static constexpr double kPreviewDelay = 0.4;
  static constexpr double kPreviewGrowSeconds = 0.5;
  static constexpr double kSizeLabelMoveSeconds = 1.0;
  // A failed task says so; its resume button is the retry.
  static constexpr const char* kFailedText = "下载失败";

  DownloadProgressView();

  float fileSize = 0;   // MB
  std::string name;
  std::string hashID;
  std::string mediaType;
  std::string imageUrl;
  std::weak_ptr<DownloadViewCtlDelete> delegate;
  std::weak_ptr<DlViewButtonsResponseDelegate> buttonsResponseDelegate;

  double progress() const { return progress_; }
  void setProgress(double progress);
  int downloadState() const { return downloadState_; }
  void setDownloadState(int state);
  const std::optional<std::string>& speedDiscription() const { return speedDiscription_; }
  void setSpeedDiscription(const std::string& speed) { speedDiscription_ = speed; }
  bool needShowShadow() const { return needShowShadow_; }

  void createSubViews();
  void setPos(const kes::Rect& frame) { setFrame(frame); }
  void prepareForDeleting();
  void cancelDeleting();

  // The label texts for a size (MB), progress and state.
  static std::string sizeText(double sizeMegabytes, double progress, int state);
  // The host whose posters are never loaded (the "blockedPosterHost" setting).
  static std::string blockedPosterHost();

  std::shared_ptr<kes::Button> btnDownload, btnPause, btnPreview, deleteBtn;
  std::vector<std::shared_ptr<kes::Button>> arrayBtns;   // pause, resume
  std::shared_ptr<kes::ImageView> bgImageView;
  std::shared_ptr<kes::RemoteImageView> posterImageView;
  std::shared_ptr<DownloadProgressBar> progBar;
  std::shared_ptr<kes::Label> labelMediaName, labelSpeed, labelSize;
  std::shared_ptr<kes::View> shadowView;

  // RemoteImageViewDelegate: the poster is shown at 0.4 of its size.
  void imageViewLoadedImage(kes::RemoteImageView& view) override;

 private:
  std::shared_ptr<kes::Button> makeButton(const kes::Rect& frame, const char* image, const char* pressed);
  void makePoster();
  void makeLabels();
  void applyState();
  void showButtonsByState();
  void showOnly(const std::shared_ptr<kes::Button>& shown);
  void refreshSizeLabel();
  void refreshPreviewButton();
  void pausePressed();
  void resumePressed();
  void previewPressed();
  void deletePressed();
  std::weak_ptr<DownloadProgressView> weakSelf();

  double progress_ = 0;
  int downloadState_ = 0;
  std::optional<std::string> speedDiscription_;
  bool needShowShadow_ = false;
  bool built_ = false;
};
