// The about page of the settings panel: a title bar (faded in and out by the
// panel) with its back button, the version block and "检查更新", which runs
// a new manual upgrade check on each press; the check tells its outcome by
// its own prompts and alerts, and the page stays as it is.
// Make it with std::make_shared and then init(). The page keeps the check of
// the latest press (an earlier one is let go, and never hears of its
// reply); the settings panel (settingViewDelegate) is not retained. Main
// thread only.
#pragma once

#include <memory>

#include "Classes/UI/Setting/SettingViewDelegate.h"
#include "Classes/UI/Setting/VersionInfoView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ViewController.h"

class CheckUpdate;

class AboutViewController : public kes::ViewController {
 public:
  std::shared_ptr<kes::View> titleView;
  std::shared_ptr<kes::Label> centerTitle;
  std::shared_ptr<kes::Button> buttonBack;
  std::shared_ptr<VersionInfoView> versionInfoView;
  std::shared_ptr<kes::Button> buttonCheckUpdate;
  std::shared_ptr<CheckUpdate> checkUpdate;   // the latest check
  std::weak_ptr<SettingViewDelegate> settingViewDelegate;   // the settings panel; not retained

  void init();
  void setSettingViewDelegate(std::weak_ptr<SettingViewDelegate> delegate) { settingViewDelegate = std::move(delegate); }
  void showTitleView(float duration);
  void hideTitleView(float duration);

  void loadView() override;
  void viewDidLoad() override;

  void buttonCheckUpdateClicked();

  static kes::Rect pageFrame() { return {0, 0, 500, 600}; }

 private:
  void createTitleView();
  void buttonBackClicked();
};
