/*
 * Lays the type rows in a scroll view above a fixed reset button and slides the whole level
 * sideways. The owner fills filterButtonViewArray, filterButtonViewDictionary and filterView, then
 * calls createSubViews; after a change of the data, reloadFilterButtonView builds a new column
 * from them. Presses on the reset button go to the panel.
 */
#include "Classes/UI/MainView/Panel/FilterFirstLevelView.h"

#include "Classes/UI/MainView/Panel/FilterButtonView.h"
#include "Classes/UI/MainView/Panel/FilterView.h"
#include "Classes/UI/MainView/Panel/KesFilterResetButton.h"
#include "Classes/UI/MainView/Panel/PanelColumn.h"

FilterFirstLevelView::FilterFirstLevelView() : kes::View(getViewRect()) {
  setBackgroundColor(kes::Color::clearColor());
}

void FilterFirstLevelView::createSubViews() {
  // The scroll view has to exist first, since createFilterButtonView places the column in it.
  createScrollView();
  createFilterButtonView();
  createResetButton();
}

void FilterFirstLevelView::createScrollView() {
  scrollView = PanelColumn::makeScrollView(getScrollViewRect());
  scrollView->setContentSize({273, 722});
  addSubview(scrollView);
}

void FilterFirstLevelView::createFilterButtonView() {
  if (filterButtonView) filterButtonView->removeFromSuperview();
  filterButtonView = std::make_shared<FilterButtonView>();
  filterButtonView->filterView = filterView;
  filterButtonView->buttonArray = filterButtonViewArray;
  filterButtonView->buttonInfoDictionary = filterButtonViewDictionary;
  filterButtonView->createButtons();
  PanelColumn::placeInScrollView(*scrollView, filterButtonView);
}

void FilterFirstLevelView::createResetButton() {
  resetButton = std::make_shared<KesFilterResetButton>();
  resetButton->init();
  // With the level 722 high the button starts at 722 - 54 = 668, just where the scroll view ends.
  resetButton->setFrame(getResetButtonRect());
  resetButton->setImageNameStr(getResetButtonImageName());
  resetButton->setLabelText(getResetButtonText());
  resetButton->setBackgroundColor(kes::Color::clearColor());
  resetButton->createButton();
  // Held weakly, because the level owns the button and a strong pointer in its handler would keep
  // both alive.
  std::weak_ptr<kes::View> self = shared_from_this();
  resetButton->addTarget(self, kes::ControlEventTouchUpInside, [self](kes::Control&) {
    if (auto level = std::static_pointer_cast<FilterFirstLevelView>(self.lock())) level->resetButtonPressUpInside();
  });
  addSubview(resetButton);
}

void FilterFirstLevelView::resetButtonPressUpInside() {
  if (auto panel = filterView.lock()) panel->resetButtonPressed();
}

void FilterFirstLevelView::viewMoveRight() {
  kes::View::animate(kMovingSeconds, [this] { setFrame(getViewRightRect()); });
}

void FilterFirstLevelView::viewMoveLeft() {
  kes::View::animate(kMovingSeconds, [this] { setFrame(getViewLeftRect()); });
}
