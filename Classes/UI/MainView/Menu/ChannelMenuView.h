// The channel menu of the right slide-in menu: seven channel rows (49 points
// each) with the unread badge on the highlights row, and below them the
// block of download, history and settings entries. Built once with its menu
// and never refreshed while it is open. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/View.h"

class ButtonBadge;
class ChannelMenuButton;
class DownloadAndHistoryView;

class ChannelMenuView : public kes::View {
 public:
  static std::shared_ptr<ChannelMenuView> create();

  std::shared_ptr<DownloadAndHistoryView> downloadAndHistoryView;
  int downloadAndHistoryViewY = 0;
  std::shared_ptr<ButtonBadge> unReadedSelectionBadgeButton;
  std::vector<std::shared_ptr<ChannelMenuButton>> channelButtonArray;

  static constexpr double kButtonHeight = 49;
  static kes::Rect getViewRect() { return {0, 64, 248, 704}; }

  void createSubViews();
  void createChannelMenuButtons();
  void createUnReadSelectiveActiveTaskNumBadge();
  void refreshUnreadSelectiveTaskNumBadge() {}
  void initDownoadAndHistoryViewY(int rows) { downloadAndHistoryViewY = rows * static_cast<int>(kButtonHeight); }
  void createDownloadAndHistoryView();

  static std::vector<std::string> getChannelMenuButtonImageNameArray();
  static std::vector<std::string> getChannelMenuButtonWhiteImageNameArray();
  static std::vector<std::string> getChannelMenuButtonLabelTextArray();
  static std::vector<std::string> getChannelMenuButtonChannelKeyArray();
};
