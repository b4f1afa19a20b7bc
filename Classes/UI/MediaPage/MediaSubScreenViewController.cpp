/*
 * Builds the page when its view loads and leaves two points to derived screens: screenTitle
 * supplies the bar's text and backBtnPressed decides what the back button does.
 */
#include "Classes/UI/MediaPage/MediaSubScreenViewController.h"

#include "Classes/Common/NavigationView.h"
#include "Platform/UIKit/NavigationController.h"

namespace {
// Takes a level from 0 to 255, so 204 becomes 0.8.
kes::Color grey(double level) { return {level / 255, level / 255, level / 255, 1}; }
}  // namespace

void MediaSubScreenViewController::viewDidLoad() {
  view()->setBackgroundColor(grey(204));
  navigationView = std::make_shared<NavigationView>("nb_bg100.png");
  navigationView->setFrame({0, 0, 1024, 46});
  navigationView->initBackButton({0, 0, 80, 46}, "nb_back.png", "nb_back_press.png");
  // Held weakly so that the button's handler does not keep the screen alive.
  std::weak_ptr<kes::ViewController> weakSelf = shared_from_this();
  navigationView->addBackBtnTarget(weakSelf, [weakSelf](kes::Control&) {
    if (auto screen = std::static_pointer_cast<MediaSubScreenViewController>(weakSelf.lock())) screen->backBtnPressed();
  }, kes::ControlEventTouchUpInside);
  // Read once, here, so an override must know its title before the view loads.
  navigationView->setTitle(screenTitle(), grey(48));
  view()->addSubview(navigationView);
}

void MediaSubScreenViewController::backBtnPressed() {
  if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
