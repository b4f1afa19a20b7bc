/*
 * Builds a channel row and switches its look as a touch moves. Initialisation empties the row's
 * fields and looks up the main screen and the menu through MenuManager, so both should be
 * registered before a row is made. The caller then fills in names, label and key, sets the frame
 * and calls createLabels(). A release inside hands the channel key to the main screen first and
 * then slides the menu out.
 */
#include "Classes/UI/MainView/Menu/ChannelMenuButton.h"

#include <cmath>

#include "Classes/UI/MainView/MainViewControllerBase.h"
#include "Classes/UI/MainView/ChannelDelegate.h"
#include "Classes/UI/MainView/Menu/RightMenuView.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Platform/Foundation/Log.h"

namespace {
const kes::Color kLabelGrey{0.396, 0.396, 0.396, 1};
}  // namespace

void ChannelMenuButton::initItem() {
  MenuButton::initItem();
  leftImage.reset();
  rightLabel.reset();
  strLeftImageName.clear();
  strLeftWhiteImageName.clear();
  strRightLabel.clear();
  channelKey.clear();
  initMainViewControllerDelegate();
  initRightMenuView();
}

void ChannelMenuButton::initMainViewControllerDelegate() {
  // The manager knows the screen as MainViewControllerBase, so this is a cast across to another
  // interface. The result is null, and logged, both when no screen is registered and when it is
  // not a ChannelDelegate.
  auto main = std::dynamic_pointer_cast<ChannelDelegate>(MenuManager::sharedInstance()->mainViewController.lock());
  if (!main) KES_LOG_ERROR();
  mainViewControllerDelegate = main;
}

void ChannelMenuButton::initRightMenuView() {
  rightMenuView = MenuManager::sharedInstance()->rightMenuView;
  if (!rightMenuView.lock()) KES_LOG_ERROR();
}

void ChannelMenuButton::createLabels() {
  createSubViews();
  createRightLabel();
  createLeftImage();
}

void ChannelMenuButton::createRightLabel() {
  if (!rightLabel) rightLabel = std::make_shared<KesLabel>();
  createRightLabelWithText();
}

void ChannelMenuButton::createRightLabelWithText() {
  if (strRightLabel.empty()) {
    KES_LOG_ERROR();
    return;
  }
  rightLabel->lblText = KesLabel::textFittingWidth(strRightLabel, rightLabel->font(), kLabelWidthLimit);
  rightLabel->setTextColor(kLabelGrey);
  rightLabel->setBackgroundColor(kes::Color::clearColor());
  rightLabel->setShadowColor(kes::Color::whiteColor());
  rightLabel->setShadowOffset({0, 1});
  // Centres an 18-point line, raised by 2 and cut to a whole point: a row 49 high gives (49 - 18)
  // * 0.5 - 2 = 13.5, so y is 13.
  const double y = std::trunc((frame().height() - 18) * 0.5 - 2);
  // The zero size is a placeholder: createLabel() keeps this origin and measures the text with the
  // current font, so the font must be set before that call.
  rightLabel->setFrame({63, y, 0, 0});
  rightLabel->setFont(kes::Font::fontWithName("HelveticaNeue", 18));
  rightLabel->createLabel();
  addSubview(rightLabel);
}

void ChannelMenuButton::createLeftImage() {
  if (!leftImage) leftImage = std::make_shared<kes::ImageView>();
  if (strLeftImageName.empty()) return;
  const kes::Image icon = kes::Image::imageNamed(strLeftImageName);
  leftImage->setImage(icon);
  leftImage->setBackgroundColor(kes::Color::clearColor());
  leftImage->setFrame({22, 12, icon.size().width, icon.size().height});
  addSubview(leftImage);
}

void ChannelMenuButton::changeToSelectedState() {
  if (leftImage && !strLeftImageName.empty()) leftImage->setImage(kes::Image::imageNamed(strLeftWhiteImageName));
  if (!rightLabel) {
    KES_LOG_TRACE();
    return;
  }
  rightLabel->setShadowColor(kes::Color::clearColor());
  rightLabel->setTextColor(kes::Color::whiteColor());
}

void ChannelMenuButton::changeToNormalState() {
  if (leftImage && !strLeftImageName.empty()) leftImage->setImage(kes::Image::imageNamed(strLeftImageName));
  if (!rightLabel) {
    KES_LOG_TRACE();
    return;
  }
  rightLabel->setShadowColor(kes::Color::whiteColor());
  rightLabel->setTextColor(kLabelGrey);
}

void ChannelMenuButton::buttonPressDown() {
  MenuButton::buttonPressDown();
  changeToSelectedState();
}

void ChannelMenuButton::buttonPressUpInside() {
  // The pressed picture is set for the normal state, so the row stays lit once the touch has
  // ended.
  setBackgroundImage(kes::Image::imageNamed("NavigationButtonPress"), kes::ControlStateNormal);
  sendSelectedChannel(channelKey);
  rightViewMoveRight();
}

void ChannelMenuButton::sendSelectedChannel(const std::string& key) {
  auto main = mainViewControllerDelegate.lock();
  // A missing screen is only logged; the caller still slides the menu out.
  if (!main) {
    KES_LOG_ERROR();
    return;
  }
  main->sendChannelKey(key);
}

void ChannelMenuButton::rightViewMoveRight() {
  auto menu = rightMenuView.lock();
  if (!menu) {
    KES_LOG_ERROR();
    return;
  }
  menu->viewMoveRight();
}
