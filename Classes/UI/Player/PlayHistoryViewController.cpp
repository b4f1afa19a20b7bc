#include "Classes/UI/Player/PlayHistoryViewController.h"

#include "Classes/UI/Common/NavigationView.h"

void PlayHistoryViewController::init() { view(); }

void PlayHistoryViewController::viewDidLoad() {
  kes::ViewController::viewDidLoad();
  view()->setFrame({0, 0, 1024, 768});
  view()->setBackgroundColor({0.8, 0.8, 0.8, 1});
  navigationView = std::make_shared<NavigationView>("nb_bg100.png");
  navigationView->setFrame({0, 0, 1024, 46});
  navigationView->initBackButton({0, 0, 80, 46}, "nb_back.png", "nb_back_press.png");
  std::weak_ptr<kes::ViewController> self = shared_from_this();
  navigationView->addBackBtnTarget(self, [self](kes::Control&) {
    if (auto page = std::static_pointer_cast<PlayHistoryViewController>(self.lock())) page->backBtnPressed();
  }, kes::ControlEventTouchUpInside);
  navigationView->setTitle("观看历史", kes::Color::colorWithWhite(0.2, 1));
  view()->addSubview(navigationView);
}

void PlayHistoryViewController::backBtnPressed() {
  if (auto listener = delegate_.lock()) listener->onBackwardFromPlayHistoryButtonTaped(*this);
}
