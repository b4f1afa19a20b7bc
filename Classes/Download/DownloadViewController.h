// The download management page ("下载管理"): the title bar with back, edit and
// done, the grid of task tiles in pages with its page control, the disk text
// and bar, and the empty-state view. The grid is built when the page first
// appears, from the task controller's snapshots; a 1.0 s poll then refreshes
// the tiles and adds a tile for each new task. Tiles are removed only by the
// delete button in edit mode, or by the alert of a task whose files are gone.
// A preview locks the preview buttons for 0.8 s.
// The main screen makes it with initWithFrameAndDelegate() (its own frame and
// the download manager), slides it in and hears the back button through
// DownloadManageViewDelegate. Main thread. Neither the task controller (which
// must outlive the page) nor the delegate is retained; the page's timers and
// its observation end with it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Classes/Download/DlTaskCleanedDelegate.h"
#include "Classes/Download/DlViewButtonsResponseDelegate.h"
#include "Classes/Download/DownloadManageViewDelegate.h"
#include "Classes/Download/MediaDownloadDisplayInfo.h"
#include "Classes/Download/TaskControlDelegate.h"
#include "Classes/Download/downloadViewPagingDelegate.h"
#include "Platform/Foundation/Timer.h"
#include "Platform/UIKit/AlertViewDelegate.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ViewController.h"

class DiskInfoProgressBar;
class DownloadProgressView;
class DownloadView;
class KesSliderPageControl;
class NoVideoView;

class DownloadViewController : public kes::ViewController,
                               public DlViewButtonsResponseDelegate,
                               public downloadViewPagingDelegate,
                               public DlTaskCleanedDelegate,
                               public kes::AlertViewDelegate {
 public:
  static constexpr double kPollSeconds = 1.0;
  static constexpr double kPreviewLockSeconds = 0.8;
  static constexpr double kBuildDelay = 0.01;
  static constexpr double kShowGridDelay = 0.2;

  static std::shared_ptr<DownloadViewController> initWithFrameAndDelegate(const kes::Rect& frame,
                                                                          TaskControlDelegate& taskController);
  ~DownloadViewController() override;
  void setDownManageViewDelegate(std::weak_ptr<DownloadManageViewDelegate> delegate) {
    downManageViewDelegate = std::move(delegate);
  }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void backBtnPressed();
  void editBtnPressed();
  void doneBtnPressed();
  void pageControlDidChange();
  void onQueryDispInfoTimer();
  void refrashDiskInfoAndDiskProgressBar();
  // "已下载:%.2f G  剩余空间: %.2f G" of reserved and free megabytes.
  static std::string diskText(double reservedMegabytes, double freeMegabytes);

  // DlViewButtonsResponseDelegate
  void onDownloadBtnPressed(const std::string& hashId) override;
  void onPauseButtonPressed(const std::string& hashId) override;
  void onDeleteButtonPressed(const std::string& hashId) override;
  bool onPreviewButtonPressed(const std::string& hashId) override;
  void onViewLongPressed(const std::string& hashId) override;
  // downloadViewPagingDelegate
  void updatePageCount(int pages) override;
  void updateCurrentPageIndex(int page) override;
  // DlTaskCleanedDelegate
  void onDownloadTasksCleaned() override;
  // The alert of a task whose files are gone: its button deletes the task.
  void alertViewDidDismissWithButtonIndex(kes::AlertView& alertView, int buttonIndex) override;

  std::shared_ptr<kes::Label> titleLabel;
  std::shared_ptr<kes::Label> diskInfoLabel;
  std::shared_ptr<kes::Button> editButton, cancelEditButton;
  std::shared_ptr<kes::Button> backwardButton;
  std::shared_ptr<kes::ImageView> titleBarImgView;
  std::shared_ptr<KesSliderPageControl> pageControl;
  std::shared_ptr<DownloadView> downloadView;
  TaskControlDelegate* downloadControlDelegate = nullptr;
  std::weak_ptr<DownloadManageViewDelegate> downManageViewDelegate;
  std::vector<MediaDownloadDisplayInfo> arrayTasksDispInfo;
  std::shared_ptr<kes::Timer> queryDisplayInfoTimer;
  std::string hashIdOfTaskCleanedByiOS;
  bool playButtonsLocked = false;
  bool pageControlUsed = false;
  std::shared_ptr<kes::Timer> unlockPlayButtonTimer;
  std::shared_ptr<DiskInfoProgressBar> diskProgressBar;
  std::shared_ptr<NoVideoView> noDownLoadPeogressView;

 private:
  std::weak_ptr<DownloadViewController> weakSelf();
  std::shared_ptr<kes::Button> makeBarButton(const kes::Rect& frame, const char* image, const char* pressed);
  void makeEditButtons();
  void buildGrid();
  void showGrid();
  void addAnDownloadControl(const MediaDownloadDisplayInfo& info, unsigned index);
  void refreshEditButton(bool hasTasks);
  void observeTaskDeleted();
  // Whether a poll's figures for a task differ from what its tile shows.
  bool figuresChanged(const MediaDownloadDisplayInfo& info);

  struct TileFigures {
    double percents = 0;
    int state = 0;
    std::optional<std::string> speed;   // none until a poll gave one
    bool settled = false;               // the tile shows these figures, speed text included
  };
  std::unordered_map<std::string, TileFigures> shownFigures_;
  bool observing_ = false;
};
