/*
 * Adds a right-hand label to the panel row and reports the type's key on release. The texts and
 * keys must be set before createLabels, as the label is built, coloured and placed from them
 * there.
 */
#include "Classes/UI/MainView/Panel/FilterMenuButton.h"

#include <cmath>

#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MainView/Panel/FilterView.h"
#include "Platform/Foundation/Log.h"

void FilterMenuButton::initItem() {
  PanelMenuButton::initItem();
  rightLabel.reset();
  rightLabelText.clear();
  rightLabelTextKey.clear();
}

void FilterMenuButton::createLabels() {
  createSubViews();
  createLeftLabel();
  createRightImage();
  // This comes last because the label's position uses the height of the left label.
  createRightLabel();
}

void FilterMenuButton::createRightLabel() {
  if (rightLabel) rightLabel->removeFromSuperview();
  rightLabel = labelWithText(rightLabelText, getRightLabelWidthLimit());
  if (!rightLabel) return;
  rightLabel->setTextColor(getRightLabelColor());
  rightLabel->setHighlightedTextColor(getRightLabelColor());
  rightLabel->setFrame(getRightLabelRect());
  // False from changeColor means a choice other than the default, or a missing key; both get the
  // selected colour.
  if (!changeColor()) rightLabel->setTextColor(getRightLabelSelectedColor());
  addSubview(rightLabel);
}

kes::Rect FilterMenuButton::getRightLabelRect() const {
  const kes::Size size = rightLabel ? rightLabel->frame().size : kes::Size{0, 0};
  const double leftHeight = leftLabel ? leftLabel->frame().height() : size.height;
  // The label's right edge stays 40 short of 273, so one 60 wide starts at 173. The y comes from
  // the left label's height: 20 gives (46 - 20) * 0.5 = 13.
  return {std::trunc(273 - size.width - 40), std::trunc((46 - leftHeight) * 0.5), std::trunc(size.width),
          std::trunc(size.height)};
}

bool FilterMenuButton::changeColor() const {
  if (leftLabelTextKey.empty() || rightLabelTextKey.empty()) {
    KES_LOG_ERROR();
    return false;
  }
  return MenuManager::sharedInstance()->isTheDefualtKey(leftLabelTextKey, rightLabelTextKey);
}

void FilterMenuButton::buttonPressUpInside() {
  MenuButton::buttonPressUpInside();
  auto panel = filterView.lock();
  if (!panel) {
    KES_LOG_ERROR();
    return;
  }
  panel->filterFirstLevelButtonPressed(leftLabelTextKey);
}
