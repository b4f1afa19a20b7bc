/*
 * Builds two picture overlays and one clear full-screen button, then fades the overlays in and out
 * on a view that the caller supplies. A touch on the button starts both fades, tells the main
 * screen, and removes the button at once. The super view must be set before a guide is shown,
 * otherwise nothing appears.
 */
#include "Classes/UI/Setting/newUserGuide.h"

#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MainView/ViewController.h"
#include "Platform/Graphics/Image.h"

namespace {

std::shared_ptr<kes::ImageView> picture(const char* name, const kes::Rect& frame) {
  auto view = std::make_shared<kes::ImageView>(kes::Image::imageNamed(name));
  view->setFrame(frame);
  view->setBackgroundColor(kes::Color::clearColor());
  return view;
}

}  // namespace

newUserGuide::newUserGuide() {
  navigationGuide = std::make_shared<kes::View>(kes::Rect(0, 0, 776, 768));
  searchGuideImageView = picture("searchGuideImage", kes::Rect(501, 20, 290, 57));
  downloadImageView = picture("downloadGuideImage", kes::Rect(508, 430, 270, 50));
  navigationGuide->addSubview(searchGuideImageView);
  navigationGuide->addSubview(downloadImageView);

  commonMenuGuid = std::make_shared<kes::View>(kes::Rect(273, 0, 751, 768));
  commonMenuGuid->setBackgroundColor(kes::Color(31 / 255.0, 31 / 255.0, 31 / 255.0, 0.7));
  commonMenuGuideImageView = picture("commonMenuGuideImage", kes::Rect(0, 70, 371, 55));
  commonMenuGuid->addSubview(commonMenuGuideImageView);

  dismissButton = std::make_shared<kes::Button>(kes::Rect(0, 0, 1024, 768));
  dismissButton->setBackgroundColor(kes::Color::clearColor());
  // The handler holds a plain this, so the guide must outlive any use of the button.
  dismissButton->addTarget(kes::ControlEventTouchDown, [this](kes::Control&) { pressDismissButton(); });
}

void newUserGuide::show(const std::shared_ptr<kes::View>& guide, double delay) {
  if (!superView) return;
  superView->addSubview(guide);
  // Added after the guide, the button lies above it and receives the touches.
  superView->addSubview(dismissButton);
  guide->setAlpha(0);
  std::weak_ptr<kes::View> fading = guide;
  kes::View::animate(kFadeSeconds, delay, 0, [fading] {
    if (auto v = fading.lock()) v->setAlpha(1);
  });
}

void newUserGuide::hide(const std::shared_ptr<kes::View>& guide) {
  // A dismissal hides both guides, and one that is not on screen stops here.
  if (!guide->superview()) return;
  guide->setAlpha(1);
  std::weak_ptr<kes::View> fading = guide;
  kes::View::animate(
      kFadeSeconds,
      [fading] {
        if (auto v = fading.lock()) v->setAlpha(0);
      },
      [fading](bool) {
        // The view leaves its parent only when the fade has ended; removed earlier, it would
        // vanish at once.
        if (auto v = fading.lock()) v->removeFromSuperview();
      });
}

void newUserGuide::showNavigationGuide() { show(navigationGuide, 0); }
void newUserGuide::showCommonMenuGuide() { show(commonMenuGuid, kCommonMenuDelaySeconds); }
void newUserGuide::hideNavigationGuide() { hide(navigationGuide); }
void newUserGuide::hideCommonMenuGuide() { hide(commonMenuGuid); }

void newUserGuide::pressDismissButton() {
  hideCommonMenuGuide();
  hideNavigationGuide();
  if (auto menus = MenuManager::sharedInstance()) {
    // The main screen is held weakly and may be gone; the button is removed below in either case.
    if (auto main = std::dynamic_pointer_cast<ViewController>(menus->mainViewController.lock())) main->rmCommonLockView();
  }
  dismissButton->removeFromSuperview();
}
