/*
 * Builds a panel off the left edge and slides it in and out together with two dismiss buttons. The
 * virtual initItem and createSubViews run in that order from init, and superView has to be set
 * before viewMoveRight. A press on a dismiss button slides the panel out, clears the menu bar's
 * selection and hides the lock-screen buttons; when the slide ends, leaveSuperView takes the views
 * off their host.
 */
#include "Classes/UI/MainView/Panel/FilterBaseView.h"

#include "Classes/UI/MainView/MainViewControllerBase.h"
#include "Classes/UI/MainView/Menu/MainViewMenuButtonView.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/Setting/countManager.h"
#include "Platform/Foundation/Log.h"

std::weak_ptr<FilterBaseView> FilterBaseView::weakSelf() {
  return std::static_pointer_cast<FilterBaseView>(shared_from_this());
}

std::shared_ptr<MainViewControllerBase> FilterBaseView::mainScreen() {
  auto main = MenuManager::sharedInstance()->mainViewController.lock();
  if (!main) KES_LOG_ERROR();
  return main;
}

void FilterBaseView::init() {
  initItem();
  createSubViews();
}

void FilterBaseView::initItem() {
  dismissBodyButton.reset();
  dismissTitleButton.reset();
  backgroundImage.reset();
  backGroundShadowView.reset();
  initSelfView();
}

void FilterBaseView::initSelfView() {
  setBackgroundColor(getViewBackColor());
  // At x -292 both the 273 wide panel and the 19 wide shadow beyond it (273 + 19 = 292) end at the
  // screen edge.
  setFrame(getViewLeftRect());
}

void FilterBaseView::createSubViews() {
  createBackgroundImageView();
  createBackgroundShadowView();
}

void FilterBaseView::createBackgroundImageView() {
  backgroundImage = std::make_shared<kes::ImageView>(getBackgroundRect());
  backgroundImage->setBackgroundColor(getBackgroundImageViewColor());
  addSubview(backgroundImage);
}

kes::Image FilterBaseView::achieveBackgroundShadowImage() {
  // With a left cap of 0 the image is not stretched sideways; the top 12 points keep their shape
  // while the row just below them is stretched.
  return kes::Image::imageNamed("MenuBackGroundShadow").stretchableImageWithLeftCapWidth(0, 12);
}

void FilterBaseView::createBackgroundShadowView() {
  backGroundShadowView = std::make_shared<kes::ImageView>(achieveBackgroundShadowRect());
  backGroundShadowView->setImage(achieveBackgroundShadowImage());
  addSubview(backGroundShadowView);
}

// ---- sliding ----

void FilterBaseView::viewMoveRight() {
  // The buttons go in before the panel, because the body button also covers the panel's area and
  // would otherwise take its taps.
  createDismissButton();
  if (auto host = superView.lock()) host->addSubview(shared_from_this());
  kes::View::animate(kMovingSeconds, [this] { setFrame(getViewRightRect()); });
}

void FilterBaseView::viewMoveLeft() {
  std::weak_ptr<FilterBaseView> self = weakSelf();
  kes::View::animate(kMovingSeconds, [this] { setFrame(getViewLeftRect()); }, [self](bool) {
    if (auto panel = self.lock()) panel->leaveSuperView();
  });
}

void FilterBaseView::leaveSuperView() {
  unloadDismissButton();
  // A viewMoveRight during the slide-out has set x back to 0, so the frame no longer equals the
  // left rect and the panel stays.
  if (frame() != getViewLeftRect()) return;   // shown again meanwhile
  if (dismissBodyButton) dismissBodyButton->removeFromSuperview();
  if (dismissTitleButton) dismissTitleButton->removeFromSuperview();
  removeFromSuperview();
}

void FilterBaseView::dismissButtonPress() { viewMoveLeftAndResetSelectedButton(); }

void FilterBaseView::viewMoveLeftAndResetSelectedButton() {
  viewMoveLeft();
  resetMainViewButtonSelectedButton();
  hideLockScreenButton();
}

void FilterBaseView::resetMainViewButtonSelectedButton() {
  auto main = mainScreen();
  auto bar = main ? main->getMainViewMenuButtonView() : nullptr;
  if (!bar) {
    KES_LOG_ERROR();
    return;
  }
  bar->resetSelectedButtonView();
}

void FilterBaseView::hideLockScreenButton() { countManager::getInstance().hideButtonLockScreen(); }

// ---- dismiss buttons ----

void FilterBaseView::createDismissButton() {
  createDismissTitleButton();
  createDismissBodyButton();
}

void FilterBaseView::createDismissTitleButton() {
  if (!dismissTitleButton) dismissTitleButton = makeDismissButton(getDismissTitleButtonRect());
  dismissTitleButton->setHidden(false);
}

void FilterBaseView::createDismissBodyButton() {
  // Made and added to the host once; later calls only unhide it.
  if (!dismissBodyButton) dismissBodyButton = makeDismissButton(getDismissBodyButtonRect());
  dismissBodyButton->setHidden(false);
}

std::shared_ptr<kes::Button> FilterBaseView::makeDismissButton(const kes::Rect& frame) {
  auto button = std::make_shared<kes::Button>(frame);
  button->setBackgroundColor(getDismissButtonColor());
  // The panel owns the button and the button keeps the handler, so a strong pointer here would
  // form a cycle and neither would be freed.
  std::weak_ptr<FilterBaseView> self = weakSelf();
  button->addTarget(self, kes::ControlEventTouchUpInside, [self](kes::Control&) {
    if (auto panel = self.lock()) panel->dismissButtonPress();
  });
  if (auto host = superView.lock()) host->addSubview(button);
  return button;
}

void FilterBaseView::unloadDismissButton() {
  if (dismissBodyButton) dismissBodyButton->setHidden(true);
  if (dismissTitleButton) dismissTitleButton->setHidden(true);
}
