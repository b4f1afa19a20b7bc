/*
 * Builds the column of sort rows at creation and again at each slide-in, and passes a chosen key
 * back to the menu manager. The scroll view is made once and stays; only the column in it is
 * swapped. A press records the key, closes the panel and then has the main screen reload.
 */
#include "Classes/UI/MainView/Panel/OrderView.h"

#include "Classes/UI/MainView/MainViewControllerBase.h"
#include "Classes/UI/MainView/Panel/CommonView.h"
#include "Classes/UI/MainView/Panel/OrderButtonView.h"
#include "Classes/UI/MainView/Panel/PanelColumn.h"
#include "Classes/Utility/CurrentNetType.h"

void OrderView::initItem() {
  FilterBaseView::initItem();
  orderButtonView.reset();
  scrollView.reset();
  selectedOrderButton.reset();
}

void OrderView::createSubViews() {
  FilterBaseView::createSubViews();
  createScrollView();
  createOrderButtonView();
}

void OrderView::createScrollView() {
  scrollView = PanelColumn::makeScrollView(CommonView::getScrollViewRect());
  addSubview(scrollView);
}

void OrderView::createOrderButtonView() {
  // The old column has to leave the scroll view, or the new one would lie on top of it. The
  // selected row belonged to that column, so its pointer is cleared as well.
  if (orderButtonView) orderButtonView->removeFromSuperview();
  selectedOrderButton.reset();
  orderButtonView = std::make_shared<OrderButtonView>();
  orderButtonView->orderButtonDataArray = getOrderButtonViewArray();
  orderButtonView->orderView = std::static_pointer_cast<OrderView>(shared_from_this());
  orderButtonView->createButtons();
  PanelColumn::placeInScrollView(*scrollView, orderButtonView);
}

MenuManager::MenuItems OrderView::getOrderButtonViewArray() const {
  return MenuManager::sharedInstance()->getFilterOrderArray();
}

void OrderView::viewMoveRight() {
  FilterBaseView::viewMoveRight();
  // The order key can change while the panel is closed, for instance when the filter panel resets
  // it, so the hook is placed anew.
  reloadOrderButtonViewData();
}

void OrderView::orderButtonViewButtonPressed(const std::string& orderKey) {
  sendCurrentOrderKey(orderKey);
  viewMoveLeftAndResetSelectedButton();
  sendCurrentFilterDic();
}

void OrderView::sendCurrentOrderKey(const std::string& orderKey) {
  // Offline the key is dropped, yet the panel still closes and the dictionary is sent with the
  // earlier order. The next slide-in puts the hook back on the recorded one.
  if (CurrentNetType::netWorkAccessable()) MenuManager::sharedInstance()->sendCurrentOrderKey(orderKey);
}

void OrderView::sendCurrentFilterDic() {
  // Unlike the filter panel's version, this does not reset the order key, which would undo the
  // choice just made.
  if (auto main = mainScreen()) main->sendFilterDic(MenuManager::sharedInstance()->getCurrentFilterItemsDic());
}
