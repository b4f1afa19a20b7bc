/*
 * Builds the about page and wires its two buttons. The back button asks the settings panel to move
 * both pages, and the check button starts an upgrade check that the page keeps alive by holding
 * it. The title bar starts out transparent and becomes visible only through showTitleView, so
 * whoever brings the page in must call that too.
 */
#include "Classes/UI/Setting/AboutViewController.h"

#include "Classes/UI/Setting/CheckUpdate.h"
#include "Classes/UI/Setting/SettingPageParts.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UIKit/ImageView.h"

// The first use of view() loads the page, so loadView and viewDidLoad have run, and the subviews
// exist, by the time the frame is set.
void AboutViewController::init() { view()->setFrame(pageFrame()); }

void AboutViewController::loadView() { setView(std::make_shared<kes::View>(pageFrame())); }

void AboutViewController::viewDidLoad() {
  createTitleView();
  versionInfoView = std::make_shared<VersionInfoView>(kes::Rect(110, 120, 280, 356));
  view()->addSubview(versionInfoView);

  buttonCheckUpdate = std::make_shared<kes::Button>(kes::Rect(30, 502, 440, 48));
  buttonCheckUpdate->setTitle("检查更新", kes::ControlStateNormal);
  buttonCheckUpdate->titleLabel().setFont(kes::Font::fontWithName("HelveticaNeue", 20));
  buttonCheckUpdate->setTitleColor(kes::Color::rgb255(102, 102, 102), kes::ControlStateNormal);
  buttonCheckUpdate->setBackgroundImage(
      kes::Image::imageNamed("AboutcheckUpdate.png").stretchableImageWithLeftCapWidth(12, 3), kes::ControlStateNormal);
  buttonCheckUpdate->setBackgroundImage(
      kes::Image::imageNamed("AboutcheckUpdate_press").stretchableImageWithLeftCapWidth(12, 3),
      kes::ControlStateHighlighted);
  // weak_from_this() is empty unless a shared_ptr owns the page, hence the need for
  // std::make_shared. The closure takes a bare this because a shared pointer in it would form a
  // cycle: page, button, closure, page.
  buttonCheckUpdate->addTarget(weak_from_this(), kes::ControlEventTouchUpInside,
                               [this](kes::Control&) { buttonCheckUpdateClicked(); });
  view()->addSubview(buttonCheckUpdate);
}

void AboutViewController::createTitleView() {
  titleView = std::make_shared<kes::View>(kes::Rect(0, 0, 500, 47));
  titleView->setAlpha(0);
  // The bar is inset within the title view: it starts at 0.5 and is 500 - 1.5 = 498.5 wide, so it
  // ends at 499.
  auto bar = std::make_shared<kes::ImageView>(kes::Rect(0.5, 0, titleView->frame().width() - 1.5, 47));
  bar->setImage(kes::Image::imageNamed("titleBackGround.png").stretchableImageWithLeftCapWidth(12, 12));
  titleView->addSubview(bar);

  centerTitle = SettingPageParts::titleLabel({200, 0, 100, 47}, "关于", 87);
  titleView->addSubview(centerTitle);

  buttonBack = SettingPageParts::backButton();
  buttonBack->addTarget(weak_from_this(), kes::ControlEventTouchUpInside, [this](kes::Control&) { buttonBackClicked(); });
  titleView->addSubview(buttonBack);
  view()->addSubview(titleView);
}

void AboutViewController::showTitleView(float duration) { SettingPageParts::fade(titleView, 1, duration); }

void AboutViewController::hideTitleView(float duration) { SettingPageParts::fade(titleView, 0, duration); }

void AboutViewController::buttonBackClicked() {
  // The panel is held weakly and may be gone; the press then does nothing. Locking once keeps it
  // alive through both moves.
  auto panel = settingViewDelegate.lock();
  if (!panel) return;
  panel->moveSettingViewRight();
  panel->moveAboutViewRight();
}

// The earlier check goes with its distributor, whose request is cancelled
// unheard, so only the latest press is answered.
void AboutViewController::buttonCheckUpdateClicked() {
  checkUpdate = std::make_shared<CheckUpdate>();
  checkUpdate->checkUpgrade();
}
