#include "Classes/UI/Player/PlayHistoryViewController.h"

#include "Classes/UI/Common/NavigationView.h"

void PlayHistoryViewController::init() { view(); }

void PlayHistoryViewController::viewDidLoad() {
  kes::ViewController::viewDidLoad();
  view()->setFrame({0, 0, 1024, 768});
  view()->setBackgroundColor({0.8, 0.8, 0.8, 1});
  std::weak_ptr<kes::ViewController> self = shared_from_this();
  navigationView = NavigationView::pageBar("观看历史", self, [self](kes::Control&) {
    if (auto page = std::static_pointer_cast<PlayHistoryViewController>(self.lock())) page->backBtnPressed();
  });
  view()->addSubview(navigationView);
}

void PlayHistoryViewController::backBtnPressed() {
  if (auto listener = delegate_.lock()) listener->onBackwardFromPlayHistoryButtonTaped(*this);
}
