#include "Classes/Download/DownloadViewController.h"

#include "Classes/UI/Common/NavigationView.h"

std::shared_ptr<DownloadViewController> DownloadViewController::initWithFrameAndDelegate(
    const kes::Rect& frame, DownloadManager& controller) {
  auto page = std::make_shared<DownloadViewController>();
  page->frame_ = frame;
  page->taskController = &controller;
  page->view();
  return page;
}

void DownloadViewController::viewDidLoad() {
  kes::ViewController::viewDidLoad();
  view()->setFrame(frame_);
  view()->setBackgroundColor({0.8, 0.8, 0.8, 1});
  std::weak_ptr<kes::ViewController> self = shared_from_this();
  navigationView = NavigationView::pageBar("下载管理", self, [self](kes::Control&) {
    if (auto page = std::static_pointer_cast<DownloadViewController>(self.lock())) page->backBtnPressed();
  });
  view()->addSubview(navigationView);
}

void DownloadViewController::backBtnPressed() {
  if (auto listener = delegate_.lock()) listener->onBackwardFromDownloadButtonTaped(*this);
}
