/*
 * Stacks the tips list and the hot-keyword cloud in one panel and forwards the menu's calls to
 * them. The tips list is made once, in create(), while the cloud is made afresh by each
 * createHotTipsViewController() and so is added above the list. Either may be absent after its
 * clear call, and the forwarding methods then do nothing. Closing goes the other way, from a child
 * through searchMenuViewMoveRight() to the parent view.
 */
#include "Classes/UI/MainView/Search/SearchMenuView.h"

#include "Classes/UI/MainView/Menu/RightMenuView.h"
#include "Classes/UI/MainView/Search/SearchKeyWordViewController.h"
#include "Classes/UI/MainView/Search/TagCloudViewController.h"
#include "Classes/UI/MainView/Search/WaitView.h"
#include "Classes/Utility/CurrentNetType.h"

std::shared_ptr<SearchMenuView> SearchMenuView::create() {
  auto panel = std::make_shared<SearchMenuView>();
  panel->setFrame({0, 64, 412, 704});
  panel->setBackgroundColor(kes::Color::clearColor());
  // Needs the finished shared pointer, because the list is given shared_from_this() as its parent
  // and as its delegate.
  panel->initKeyWordTable();
  panel->initWaitView();
  return panel;
}

void SearchMenuView::initKeyWordTable() {
  keyWordViewController = SearchKeyWordViewController::initWithFrame(getHalfRect(), shared_from_this(),
                                                                     kes::Color::colorWithWhite(0.9608, 1.0));
  keyWordViewController->setMoveSBarDelegate(std::static_pointer_cast<SearchMenuView>(shared_from_this()));
}

void SearchMenuView::initWaitView() { waitView = std::make_shared<WaitView>(); }

bool SearchMenuView::checkInternetAccess() { return CurrentNetType::netWorkAccessable(); }

// ---- the cloud ----

void SearchMenuView::createHotTipsViewController() {
  // Takes the former cloud's view off the panel first; otherwise it would stay there beneath the
  // new one.
  clearTagCould();
  tagCloudViewController = TagCloudViewController::initWithFrame(getHalfRect(), shared_from_this(),
                                                                 kes::Color::colorWithWhite(0.9608, 0.4));
  tagCloudViewController->setEventDelegate(std::static_pointer_cast<SearchMenuView>(shared_from_this()));
  // Without network access the cloud is still created, but no hot keywords are requested.
  if (checkInternetAccess()) tagCloudViewController->requestForHotTips();
}

void SearchMenuView::clearTagCould() {
  if (!tagCloudViewController) return;
  tagCloudViewController->view()->removeFromSuperview();
  tagCloudViewController.reset();
}

void SearchMenuView::showTagCloudView() {
  if (tagCloudViewController) tagCloudViewController->view()->setHidden(false);
}

void SearchMenuView::hideTagCloudView() {
  if (tagCloudViewController) tagCloudViewController->view()->setHidden(true);
}

// ---- the tips list ----

void SearchMenuView::setSearchKeyWord(const std::string& text) {
  if (keyWordViewController) keyWordViewController->setSearchWord(text);
}

void SearchMenuView::requestForData() {
  if (keyWordViewController) keyWordViewController->requestForData();
}

void SearchMenuView::clearKWTableView() {
  // Empties the data only; rows already drawn stay until refrashKWTableView() reloads the table.
  if (keyWordViewController) keyWordViewController->clearArrays();
}

void SearchMenuView::refrashKWTableView() {
  if (keyWordViewController) keyWordViewController->keyWordTableView->reloadData();
}

void SearchMenuView::showKeyWordView() {
  // Acts on the view around the table. The table has its own hidden flag, set when a reply brings
  // no tips, so showing this view does not bring back an empty table.
  if (keyWordViewController) keyWordViewController->view()->setHidden(false);
}

void SearchMenuView::hideKeyWordView() {
  if (keyWordViewController) keyWordViewController->view()->setHidden(true);
}

void SearchMenuView::clearKeyWord() {
  if (!keyWordViewController) return;
  // The view must leave the panel before the controller is dropped, as it is reached through the
  // controller. Only create() makes the list, so it does not come back on this panel.
  keyWordViewController->view()->removeFromSuperview();
  keyWordViewController.reset();
}

// ---- events ----

void SearchMenuView::searchMenuViewMoveRight() {
  // The cast gives null when the panel has no parent or one of another class, and the call then
  // does nothing.
  if (auto* menu = dynamic_cast<RightMenuView*>(superview())) menu->searchMenuViewMoveRight();
}

void SearchMenuView::createWaitView() {
  // One wait at a time, and none without a cloud to cover.
  if (waitView->isWaiting() || !tagCloudViewController) return;
  kes::View& cloud = *tagCloudViewController->view();
  waitView->createWait(cloud, {0, 0, cloud.frame().width(), cloud.frame().height()}, kes::AffineTransform());
}

void SearchMenuView::removeWaitView() {
  if (waitView->isWaiting()) waitView->removeWait();
}
