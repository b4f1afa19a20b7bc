// The base of the three menu panels (saved filters, filters, sort order): a
// 273 x 722 panel that slides in from the left edge of the main view just
// below the menu bar, with a light grey ground, a shadow strip beyond its
// right edge and two clear dismiss buttons over the rest of the screen (the
// top strip right of the bar, and everything below the bar), so that a tap
// outside the panel and the bar closes it.
//
// A panel is shown once: when its slide-out has ended, it and its dismiss
// buttons leave the main view. Animation completions hold the panel weakly,
// so a panel freed meanwhile is never touched.
//
// Make a panel with std::make_shared, then init() (which runs the
// subclass's initItem and createSubViews). The panel holds the main view
// weakly (it is shown inside it) and owns its dismiss buttons, which the
// main view holds while they are shown. Main thread only.
#pragma once

#include <memory>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/View.h"

class MainViewControllerBase;

class FilterBaseView : public kes::View {
 public:
  std::weak_ptr<kes::View> superView;
  std::shared_ptr<kes::Button> dismissBodyButton;
  std::shared_ptr<kes::Button> dismissTitleButton;
  std::shared_ptr<kes::ImageView> backgroundImage;
  std::shared_ptr<kes::ImageView> backGroundShadowView;

  static constexpr double kMovingSeconds = 0.3;

  void init();
  virtual void initItem();
  virtual void createSubViews();
  void setSuperView(const std::shared_ptr<kes::View>& view) { superView = view; }

  // Slides in over the main view with the dismiss buttons.
  virtual void viewMoveRight();
  // Slides out; at the end the dismiss buttons and the panel leave the main view.
  virtual void viewMoveLeft();
  void dismissButtonPress();
  // Closing by the user: slides out, clears the bar's selection and takes
  // the new-user guide's lock-screen buttons away.
  void viewMoveLeftAndResetSelectedButton();
  void resetMainViewButtonSelectedButton();
  void hideLockScreenButton();
  void createDismissButton();
  void unloadDismissButton();

  static kes::Color getViewBackColor() { return kes::Color::blackColor(); }
  static kes::Rect getViewLeftRect() { return {-292, 46, 273, 722}; }
  static kes::Rect getViewRightRect() { return {0, 46, 273, 722}; }
  static kes::Rect getBackgroundRect() { return {0, 0, 273, 722}; }
  static kes::Color getBackgroundImageViewColor() { return {0.961, 0.961, 0.961, 1}; }
  static kes::Image achieveBackgroundShadowImage();
  static kes::Rect achieveBackgroundShadowRect() { return {273, 0, 19, 722}; }
  static kes::Color getDismissButtonColor() { return kes::Color::clearColor(); }
  static kes::Rect getDismissTitleButtonRect() { return {273, 0, 751, 46}; }
  static kes::Rect getDismissBodyButtonRect() { return {0, 46, 1024, 768}; }

 protected:
  std::weak_ptr<FilterBaseView> weakSelf();
  // MenuManager's main screen; none, with an error line, when it is gone.
  static std::shared_ptr<MainViewControllerBase> mainScreen();

 private:
  void initSelfView();
  void createBackgroundImageView();
  void createBackgroundShadowView();
  void createDismissTitleButton();
  void createDismissBodyButton();
  std::shared_ptr<kes::Button> makeDismissButton(const kes::Rect& frame);
  // After the slide-out: nothing of the panel stays on the main view.
  void leaveSuperView();
};
