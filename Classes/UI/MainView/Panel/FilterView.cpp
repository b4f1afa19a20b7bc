/*
 * Turns presses in the two levels into changes in the menu manager, fresh rows and requests to the
 * main screen. The menu manager holds the filter state; the panel reads types and shown choices
 * from it at each slide-in and after each changed choice. A type press loads the value level and
 * then moves both levels left, and a value press moves them back right whether or not the choice
 * changed. The clipping container has to exist before the levels, which are added to it.
 */
#include "Classes/UI/MainView/Panel/FilterView.h"

#include "Classes/UI/MainView/MainViewControllerBase.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MainView/Panel/FilterFirstLevelView.h"
#include "Classes/UI/MainView/Panel/FilterSecondLevelButtonView.h"
#include "Platform/Foundation/Log.h"

void FilterView::initItem() {
  FilterBaseView::initItem();
  filterView.reset();
  filterFirstLevelView.reset();
  filterSecondLevelButtonView.reset();
  selectedSecondLevelButton.reset();
}

void FilterView::createSubViews() {
  FilterBaseView::createSubViews();
  createFilterView();
  createFilterFirstLevelView();
  createFilterSecondLevelButtonView();
}

void FilterView::createFilterView() {
  // The origin is 0, 0 because the frame is in this view's own coordinates. Clipping keeps a level
  // that has slid out from being drawn beside the panel.
  filterView = std::make_shared<kes::View>(kes::Rect(0, 0, frame().width(), frame().height()));
  filterView->setClipsToBounds(true);
  addSubview(filterView);
}

void FilterView::createFilterFirstLevelView() {
  filterFirstLevelView = std::make_shared<FilterFirstLevelView>();
  // shared_from_this needs a shared_ptr that already owns the panel, so this cannot run from a
  // constructor.
  filterFirstLevelView->filterView = std::static_pointer_cast<FilterView>(shared_from_this());
  filterFirstLevelView->createSubViews();
  filterView->addSubview(filterFirstLevelView);
}

void FilterView::createFilterSecondLevelButtonView() {
  filterSecondLevelButtonView = std::make_shared<FilterSecondLevelButtonView>();
  // Set before createButtons, because each row takes its panel pointer from this field while it is
  // being built.
  filterSecondLevelButtonView->filterView = std::static_pointer_cast<FilterView>(shared_from_this());
  filterSecondLevelButtonView->createButtons();
  filterView->addSubview(filterSecondLevelButtonView);
}

void FilterView::viewMoveRight() {
  FilterBaseView::viewMoveRight();
  // The value level may still be at 0 if the panel was closed while it was showing, so it is put
  // back at 273 before the type rows are reloaded.
  resetFirstAndSecondView();
  reloadFilterInfomation();
}

void FilterView::viewMoveLeft() {
  FilterBaseView::viewMoveLeft();
  writeFilterItemsToCommonFile();
}

// ---- what the rows tell ----

void FilterView::filterFirstLevelButtonPressed(const std::string& typeKey) {
  reloadFilterSecondView(typeKey);
  firstAndSecondViewMoveLeft();
}

void FilterView::filterSecondLevelButtonPressed(const std::string& choiceKey) {
  // Choosing the value already in force records nothing and sends no request; the levels just
  // slide back.
  if (isTheCurrentFilterDicHasTheSameKey(choiceKey)) {
    KES_LOG_TRACE();
  } else {
    // Has to come first: the rows rebuilt next and the dictionary sent last are both read back
    // from the menu manager.
    sendFilterSecondLevelKeyToMenuManager(choiceKey);
    reloadFilterInfomation();
    refreshFilterTitleMenu();
    sendCurrentFilterDic();
  }
  firstAndSecondViewMoveRight();
}

// The reload goes first because it changes the menu manager's state, which sendCurrentFilterDic
// then reads. The levels do not move.
void FilterView::resetButtonPressed() {
  reloadFilterFirstLevelView();
  resetMainViewTitle();
  sendCurrentFilterDic();
}

// ---- the levels' content ----

void FilterView::reloadFilterSecondView(const std::string& typeKey) {
  // Assigning the array changes nothing on screen; the rows follow only with the reload below.
  filterSecondLevelButtonView->secondLevelButtonArray = MenuManager::sharedInstance()->getFilterSecondLevelItemArray(typeKey);
  filterSecondLevelButtonView->reloadFilterButtonView();
}

void FilterView::reloadFilterInfomation() { reloadFirstLevel(false); }

void FilterView::reloadFilterFirstLevelView() { reloadFirstLevel(true); }

void FilterView::reloadFirstLevel(bool backToDefaults) {
  auto menu = MenuManager::sharedInstance();
  filterFirstLevelView->filterButtonViewArray = menu->getFilterFirstLevelItemArray();
  // Comes before currentShowFilterMenuDictionary is read, so that any change it makes there
  // reaches the rows built below.
  if (backToDefaults) menu->currentShowFilterMenuArrayAddItems();
  filterFirstLevelView->filterButtonViewDictionary = menu->currentShowFilterMenuDictionary;
  filterFirstLevelView->reloadFilterButtonView();
}

bool FilterView::isTheCurrentFilterDicHasTheSameKey(const std::string& choiceKey) const {
  return MenuManager::sharedInstance()->isTheCurrentShowFilterMenuDictionaryHasTheSameKey(choiceKey);
}

void FilterView::sendFilterSecondLevelKeyToMenuManager(const std::string& choiceKey) {
  MenuManager::sharedInstance()->sendFilterSecondLevelKey(choiceKey);
}

// ---- the main screen ----

void FilterView::refreshFilterTitleMenu() {
  if (auto main = mainScreen()) main->refreashFilterTitleMenu();
}

void FilterView::resetMainViewTitle() {
  if (auto main = mainScreen()) main->resetMainViewTitle();
}

void FilterView::sendCurrentFilterDic() {
  auto menu = MenuManager::sharedInstance();
  // The order key is reset before the dictionary is fetched, so the request goes out with the
  // default order. The reset happens even when there is no main screen to send to.
  menu->resetOrderKeyToDefaultKey();
  if (auto main = mainScreen()) main->sendFilterDic(menu->getCurrentFilterItemsDic());
}

void FilterView::writeFilterItemsToCommonFile() { MenuManager::sharedInstance()->writeFilterItemsToCommonFile(); }

// ---- moving the levels ----

void FilterView::firstAndSecondViewMoveLeft() {
  filterFirstLevelView->viewMoveLeft();
  filterSecondLevelButtonView->viewMoveLeft();
}

void FilterView::firstAndSecondViewMoveRight() {
  filterFirstLevelView->viewMoveRight();
  filterSecondLevelButtonView->viewMoveRight();
}

// A level that was not built is logged instead of dereferenced, and the other one is still reset.
void FilterView::resetFirstAndSecondView() {
  if (filterFirstLevelView) filterFirstLevelView->resetFilterFirstLevelView();
  else KES_LOG_ERROR();
  if (filterSecondLevelButtonView) filterSecondLevelButtonView->resetFilterSecondLevelButtonView();
  else KES_LOG_ERROR();
}
