// One channel row of the channel menu: the channel's icon and label. A
// touch selects its look (white icon and label); a release inside keeps the
// row lit, tells the main screen the channel key and slides the menu out.
// Make it with std::make_shared, then init(). Main thread only; the main
// screen and the menu are held weakly.
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/MainView/Menu/KesLabel.h"
#include "Classes/UI/MainView/Menu/MenuButton.h"
#include "Platform/UIKit/ImageView.h"

class ChannelDelegate;
class RightMenuView;

class ChannelMenuButton : public MenuButton {
 public:
  std::shared_ptr<kes::ImageView> leftImage;
  std::shared_ptr<KesLabel> rightLabel;
  std::string strLeftImageName;
  std::string strLeftWhiteImageName;
  std::string strRightLabel;
  std::weak_ptr<RightMenuView> rightMenuView;
  std::string channelKey;
  std::weak_ptr<ChannelDelegate> mainViewControllerDelegate;

  static constexpr double kLabelWidthLimit = 135;

  void initItem() override;
  kes::Rect getViewRect() const override { return {0, 0, 20, 100}; }
  const char* getButtonBackPressImage() const override { return "NavigationButtonPress"; }

  void createLabels();
  void createRightLabel();
  void createLeftImage();
  void changeToSelectedState();
  void changeToNormalState();
  void sendSelectedChannel(const std::string& key);
  void rightViewMoveRight();

  void buttonPressDown() override;
  void buttonPressUpInside() override;
  void buttonDragOut() override { changeToNormalState(); }
  void buttonDragIn() override { changeToSelectedState(); }

 private:
  void initMainViewControllerDelegate();
  void initRightMenuView();
  void createRightLabelWithText();
};
