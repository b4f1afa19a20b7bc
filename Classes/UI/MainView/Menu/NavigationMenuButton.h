// An entry row of the right menu (download manager, watch history): icon,
// label and two hairlines. A touch hides the top line and selects the look
// (white icon and label); the owner binds the release inside. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"

class NavigationMenuButton : public kes::Button {
 public:
  explicit NavigationMenuButton(const kes::Rect& frame);

  std::shared_ptr<kes::ImageView> leftImage;
  std::shared_ptr<kes::Label> rightLabel;
  std::string strLabelText;
  std::shared_ptr<kes::View> bottomWhiteLine;
  std::shared_ptr<kes::View> bottomGrayLine;
  std::string strLeftImageName;
  std::string strLeftWhiteImageName;

  static constexpr double kLabelWidthLimit = 135;

  void createSubViews();
  void buttonPressDown();
  void changeToSelectedState();
  void changeToNormalState();

 private:
  void createButton();
  void createLeftImage();
  void createRightLabel();
  void createBottomLine();
};
