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
  navigationView = std::make_shared<NavigationView>("nb_bg100.png");
  navigationView->setFrame({0, 0, 1024, 46});
  navigationView->initBackButton({0, 0, 80, 46}, "nb_back.png", "nb_back_press.png");
  std::weak_ptr<kes::ViewController> self = shared_from_this();
  navigationView->addBackBtnTarget(self, [self](kes::Control&) {
    if (auto page = std::static_pointer_cast<DownloadViewController>(self.lock())) page->backBtnPressed();
  }, kes::ControlEventTouchUpInside);
  navigationView->setTitle("下载管理", kes::Color::colorWithWhite(0.2, 1));
  view()->addSubview(navigationView);
}

void DownloadViewController::backBtnPressed() {
  if (auto listener = delegate_.lock()) listener->onBackwardFromDownloadButtonTaped(*this);
}
