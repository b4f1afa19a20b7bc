/*
 * Shows the saved filters as a scrolling column that is built in init and rebuilt at each
 * slide-in. A pressed row comes back through commonButtonViewButtonPressed, which starts closing
 * the panel before the menu manager is told which entry to apply.
 */
#include "Classes/UI/MainView/Panel/CommonView.h"

#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MainView/Panel/CommonButtonView.h"
#include "Classes/UI/MainView/Panel/PanelColumn.h"

void CommonView::initItem() {
  FilterBaseView::initItem();
  commonButtonView.reset();
  scrollView.reset();
}

void CommonView::createSubViews() {
  FilterBaseView::createSubViews();
  createScrollView();
  createCommonButtonView();
}

void CommonView::createScrollView() {
  scrollView = PanelColumn::makeScrollView(getScrollViewRect());
  addSubview(scrollView);
}

void CommonView::createCommonButtonView() {
  // The old column is taken out first, or its rows would stay under the new ones.
  if (commonButtonView) commonButtonView->removeFromSuperview();
  commonButtonView = std::make_shared<CommonButtonView>();
  commonButtonView->commonFilterStrArray = getCommonButtonTextArray();
  commonButtonView->commonView = std::static_pointer_cast<CommonView>(shared_from_this());
  commonButtonView->createButtons();
  PanelColumn::placeInScrollView(*scrollView, commonButtonView);
}

std::vector<std::string> CommonView::getCommonButtonTextArray() const {
  return MenuManager::sharedInstance()->getCommonButtonShowArray();
}

void CommonView::viewMoveRight() {
  FilterBaseView::viewMoveRight();
  createCommonButtonView();
}

void CommonView::commonButtonViewButtonPressed(int index) {
  viewMoveLeftAndResetSelectedButton();
  sendCommonFilterUrl(index);
}

void CommonView::sendCommonFilterUrl(int index) {
  // A negative index would turn into a huge size_t in the cast below.
  if (index < 0) return;
  MenuManager::sharedInstance()->readCommonFileDeleteIndexAt(static_cast<size_t>(index));
}
