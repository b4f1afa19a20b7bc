// The feedback page of the settings panel: a title bar (faded in and out by
// the panel) with its back button, a scroller holding the form, and the
// thanks picture that takes the form's place once a submission is stored.
// A submission that fails or is refused keeps the form as it was and says
// so (prompt 3). While a field is edited the form is scrolled up above the
// keyboard, and back 0.1 s after the last field ends editing.
//
// Make it with std::make_shared and then init(), which builds the page and
// a first form; showFeedBackView() readies it for another visit with a
// fresh, empty form. The page owns the form and the distributor of its
// latest submission; the settings panel (settingViewDelegate) is not
// retained. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Classes/UI/Setting/FeedBackViewDelegate.h"
#include "Classes/UI/Setting/SettingViewDelegate.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/ViewController.h"

class FeedBackDistribute;
class FeedBackView;

class FeedBackViewController : public kes::ViewController, public FeedBackViewDelegate, public UIReloadDataDelegate {
 public:
  static constexpr double kProblemTextOffset = 10;
  static constexpr double kContactOffset = 200;
  static constexpr double kEditingContentHeight = 800;
  static constexpr double kRestoreDelaySeconds = 0.1;
  static constexpr double kRestoreSeconds = 0.3;

  std::shared_ptr<kes::View> titleView;
  std::shared_ptr<kes::Label> centerTitle;
  std::shared_ptr<kes::Button> buttonBack;
  std::shared_ptr<kes::ImageView> thanksView;
  std::shared_ptr<kes::ScrollView> feedBackScroller;
  std::shared_ptr<FeedBackView> feedBackView;                // the current form
  std::shared_ptr<FeedBackDistribute> feedBackDistribute;    // the latest submission
  std::string changeString = "0";                            // "1" while a field is edited
  std::weak_ptr<SettingViewDelegate> settingViewDelegate;    // the settings panel; not retained

  void init();
  void setSettingViewDelegate(std::weak_ptr<SettingViewDelegate> delegate) { settingViewDelegate = std::move(delegate); }
  void showTitleView(float duration);
  void hideTitleView(float duration);
  void showFeedBackView();

  void loadView() override;
  void viewDidLoad() override;

  void submitMessage(const std::vector<std::string>& message) override;
  void changScrollViewFrame(bool editing, bool isProblemText) override;
  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override;

  // The page's frames, in its own coordinates.
  static kes::Rect pageFrame() { return {0, 0, 500, 600}; }
  static kes::Rect scrollerFrame() { return {0, 47, 500, 553}; }
  static kes::Rect formFrame() { return {0, 0, 500, 553}; }

 private:
  std::shared_ptr<FeedBackViewController> self();
  void createTitleView();
  void buildForm();
  void buttonBackClicked();
  void submissionEnded(bool stored);
  void restoreScrollerIfIdle();
};
