// The entries block below the channel rows: the download-manager row with
// the badge of tasks not yet complete, the watch-history row and the settings
// button. Each entry slides the menu out and asks the main screen to open its
// screen. The block is the download manager's badge delegate while it lives.
// Make it with create(). Main thread only; the main screen is held weakly.
#pragma once

#include <memory>

#include "Classes/Download/DownloadManager.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/View.h"

class ButtonBadge;
class ChannelDelegate;
class NavigationMenuButton;

class DownloadAndHistoryView : public kes::View, public DownloadBadgeViewDelegate {
 public:
  static std::shared_ptr<DownloadAndHistoryView> create();
  ~DownloadAndHistoryView() override;

  std::weak_ptr<ChannelDelegate> channelDelegate;
  std::shared_ptr<NavigationMenuButton> buttonHistory;
  std::shared_ptr<NavigationMenuButton> buttonDownload;
  std::shared_ptr<ButtonBadge> activeTaskNumBadge;
  std::shared_ptr<kes::Button> buttonSetting;
  int viewY = 0;
  std::shared_ptr<kes::ImageView> shadowView;

  void setViewY(int y) { viewY = y; }
  void createButtons();
  void createActiveTaskNumBadge();
  static int activeTaskNum();
  void refreshBadgeViewOnTaskComplete() override;

  void historyButtonPressed();
  void downloadButtonPressed();
  void buttonSettingPressed();
  void hideRightMenuView();
  void createHistoryView();
  void createDownloadView();
  void createSettingView();

 private:
  void setSelfViewY();
  void createButtonHistory();
  void createButtonDownload();
  void createShadowView();
  void createButtonSetting();
  void createChannelDelegate();
  std::shared_ptr<NavigationMenuButton> makeRow(const kes::Rect& frame, const char* icon, const char* whiteIcon,
                                                const char* label, void (DownloadAndHistoryView::*pressed)());
  static void keepLit(NavigationMenuButton& row);
};
