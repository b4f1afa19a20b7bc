// The settings panel: a 500 x 600 panel that slides up from the bottom edge
// into the middle of the screen over a darkening button, with a row list
// ("问题反馈", "关于") under a title bar ("设置", "完成"). A row slides the
// list out to the left and its page in from the right inside the panel; the
// page's back button reverses this. "完成", or a tap on the darkened area,
// slides the panel down and removes it.
//
// The main screen opens it: make it with std::make_shared, init(),
// setSuperView() with the view to show it in, createDismissButton(), then
// add view() to that same view. Each opening makes a new controller, so
// nothing of an earlier opening survives. The controller owns the panel's
// views, the darkening button and the two page controllers (made at their
// first use), and is the pages' SettingViewDelegate. Main thread only.
#pragma once

#include <memory>

#include "Classes/UI/Setting/SettingViewDelegate.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ViewController.h"

class AboutViewController;
class FeedBackViewController;

class SettingViewController : public kes::ViewController, public SettingViewDelegate {
 public:
  enum ButtonTag { kDismissButtonTag = 0, kFeedBackButtonTag = 1, kAboutButtonTag = 2, kCompletedButtonTag = 3 };
  static constexpr double kAnimationSeconds = 0.3;
  static constexpr double kDimmedAlpha = 0.7;

  std::shared_ptr<kes::View> superView;   // retained
  std::shared_ptr<kes::Button> dismissButton;
  std::shared_ptr<kes::ImageView> backgroundImage;
  std::shared_ptr<kes::ImageView> feedBackAndGradeBackgroundImage;
  std::shared_ptr<kes::View> settingView;
  std::shared_ptr<kes::View> settingTitleView;
  std::shared_ptr<kes::Label> centerTitle;
  std::shared_ptr<kes::Button> buttonCompleted;
  std::shared_ptr<kes::Button> buttonFeedBack;
  std::shared_ptr<kes::Button> buttonAbout;
  std::shared_ptr<kes::View> feedbackView;
  std::shared_ptr<kes::View> aboutView;
  std::shared_ptr<FeedBackViewController> feedBackViewController;
  std::shared_ptr<AboutViewController> aboutViewController;

  // Places the panel at its hidden frame (its views are built as it loads).
  void init();
  void setSuperView(std::shared_ptr<kes::View> view);
  // Adds the darkening button to superView and starts the opening slide.
  void createDismissButton();

  void loadView() override;
  void viewDidLoad() override;

  void pressButtonAction(kes::Control& sender);
  void moveSettingViewRight() override;
  void moveFeedBackViewRight() override;
  void moveAboutViewRight() override;

  // Layout, in points: the panel on the screen, the rest in the panel.
  static kes::Rect hiddenPanelFrame() { return {262, 768, 500, 600}; }
  static kes::Rect shownPanelFrame() { return {262, 84, 500, 600}; }
  static kes::Rect settingViewShownFrame() { return {0, 0, 500, 600}; }
  static kes::Rect settingViewMovedOutFrame() { return {-500, 0, 500, 600}; }
  static kes::Rect pageParkedFrame() { return {500, 0, 500, 600}; }
  static kes::Rect pageShownFrame() { return {0, 0, 500, 600}; }

 private:
  std::shared_ptr<SettingViewController> self();
  void createSettingTitleView();
  void createRows();
  std::shared_ptr<kes::Button> makeRow(const kes::Rect& frame, const char* title, const char* pressedImage, int tag);
  void followTouches(const std::shared_ptr<kes::Button>& button);
  void buttonTouchDown(kes::Control& sender);
  void enableButtons();
  void closePanel();
  void endEditing();
  void openFeedBackPage();
  void openAboutPage();
  void slidePageIn(const std::shared_ptr<kes::View>& holder, const std::shared_ptr<kes::View>& page);

  // The page shown or on its way in (a row's tag), 0 for the row list: one
  // page at a time, whatever order presses arrive in.
  int pageTag_ = 0;
};
