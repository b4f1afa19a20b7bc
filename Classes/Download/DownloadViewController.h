// The download management page ("下载管理"). For now it is its top bar with
// the back button, which tells the delegate; the task list, its page control
// and the empty-state view come with the download screens. The main screen
// makes it with the frame of its view and the download manager as task
// controller, then slides it in. Make it with initWithFrameAndDelegate().
// Main thread only; the delegate is held weakly.
#pragma once

#include <memory>

#include "Classes/Download/DownloadManageViewDelegate.h"
#include "Platform/UIKit/ViewController.h"

class DownloadManager;
class NavigationView;

class DownloadViewController : public kes::ViewController {
 public:
  static std::shared_ptr<DownloadViewController> initWithFrameAndDelegate(const kes::Rect& frame,
                                                                          DownloadManager& taskController);
  void setDownManageViewDelegate(std::weak_ptr<DownloadManageViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void viewDidLoad() override;
  void backBtnPressed();

  std::shared_ptr<NavigationView> navigationView;
  DownloadManager* taskController = nullptr;

 private:
  kes::Rect frame_;
  std::weak_ptr<DownloadManageViewDelegate> delegate_;
};
