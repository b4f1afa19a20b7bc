/*
 * Fills the value level with rows and slides the whole level between two frames. createButtons has
 * to run before the first reload, because a reload hangs its new container in the scroll view made
 * there. Each reload drops the old container together with its rows and builds a new one from
 * secondLevelButtonArray, which the panel sets beforehand. The row whose key matches the one
 * selected in the menu manager shows its hook and is handed to the panel.
 */
#include "Classes/UI/MainView/Panel/FilterSecondLevelButtonView.h"

#include "Classes/UI/MainView/Filter/KesFilterMenuItemEntity.h"
#include "Classes/UI/MainView/Panel/FilterMenuItemButton.h"
#include "Classes/UI/MainView/Panel/FilterView.h"
#include "Classes/UI/MainView/Panel/PanelColumn.h"
#include "Platform/Foundation/Log.h"

FilterSecondLevelButtonView::FilterSecondLevelButtonView() : kes::View(getViewRect()) {
  setBackgroundColor(kes::Color::clearColor());
}

void FilterSecondLevelButtonView::createButtons() {
  createScrollView();
  createFilterMenuItemButtonView();
  createFilterMenuItemButtons();
}

void FilterSecondLevelButtonView::reloadFilterButtonView() {
  createFilterMenuItemButtonView();
  createFilterMenuItemButtons();
}

void FilterSecondLevelButtonView::createScrollView() {
  scrollView = PanelColumn::makeScrollView(getScrollViewRect());
  addSubview(scrollView);
}

void FilterSecondLevelButtonView::createFilterMenuItemButtonView() {
  if (filterMenuItemButtonView) filterMenuItemButtonView->removeFromSuperview();
  // The rows are being replaced, so the panel must not keep pointing at an old one when no new row
  // matches the selected key.
  if (auto panel = filterView.lock()) panel->selectedSecondLevelButton.reset();
  filterMenuItemButtonView = std::make_shared<kes::View>(getfilterMenuItemButtonViewRect());
  filterMenuItemButtonView->setBackgroundColor(kes::Color::clearColor());
  scrollView->addSubview(filterMenuItemButtonView);
}

void FilterSecondLevelButtonView::createFilterMenuItemButtons() {
  // An empty array is logged and the loop adds nothing; the container then keeps its starting
  // height of 722.
  if (secondLevelButtonArray.empty()) KES_LOG_ERROR();
  for (size_t i = 0; i < secondLevelButtonArray.size(); ++i) {
    const auto& item = secondLevelButtonArray[i];
    if (!item) {
      KES_LOG_ERROR();
      continue;
    }
    auto row = std::make_shared<FilterMenuItemButton>();
    row->init();
    row->setLeftLabelText(item->title);
    row->setLeftLabelTextKey(item->key);
    row->filterView = filterView;
    row->createLabels();
    setFilterMenuItemButtonRightImage(row, *item);
    // The slot follows the array index, so a skipped null item leaves a gap: with rows 46 high,
    // the item at index 2 sits at y 92 even if index 1 was null.
    row->setFrame(PanelColumn::rowRect(row->frame(), i));
    filterMenuItemButtonView->addSubview(row);
    PanelColumn::fitHeight(*filterMenuItemButtonView, i + 1);
  }
  // Runs after the last fitHeight, so the content is as tall as the rows: 15 rows make 690 and fit
  // in 722, 16 make 736 and scroll.
  scrollView->setContentSize({scrollView->frame().width(), filterMenuItemButtonView->frame().height()});
}

// Uses rightImage without a check, so it has to be called after createLabels.
void FilterSecondLevelButtonView::setFilterMenuItemButtonRightImage(const std::shared_ptr<FilterMenuItemButton>& row,
                                                                    const KesFilterMenuItemEntity& item) {
  if (item.key != MenuManager::sharedInstance()->getSelectedFilterSecondLevelKey()) return;
  row->rightImage->setHidden(false);
  if (auto panel = filterView.lock()) panel->selectedSecondLevelButton = row;
}

void FilterSecondLevelButtonView::viewMoveRight() {
  kes::View::animate(kMovingSeconds, [this] { setFrame(getViewRightRect()); });
}

void FilterSecondLevelButtonView::viewMoveLeft() {
  kes::View::animate(kMovingSeconds, [this] { setFrame(getViewLeftRect()); });
}
