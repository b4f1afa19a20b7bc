/*
 * Makes the type rows by joining two inputs: buttonArray gives the order and buttonInfoDictionary
 * the choice for each type's key. Both, and filterView, must be filled before createButtons.
 */
#include "Classes/UI/MainView/Panel/FilterButtonView.h"

#include "Classes/UI/MainView/Filter/KesFilterMenuItemEntity.h"
#include "Classes/UI/MainView/Panel/FilterMenuButton.h"
#include "Classes/UI/MainView/Panel/PanelColumn.h"
#include "Platform/Foundation/Log.h"

FilterButtonView::FilterButtonView() : kes::View(PanelColumn::getColumnRect()) {
  setBackgroundColor(kes::Color::clearColor());
}

void FilterButtonView::createButtons() {
  createButtonArray();
  resetSelfFrameWithButtonArrayHeight();
}

void FilterButtonView::createButtonArray() {
  filterMenuButtonArray.clear();
  for (size_t i = 0; i < buttonArray.size(); ++i) createFilterMenuButton(i);
}

void FilterButtonView::createFilterMenuButton(size_t index) {
  const auto& type = buttonArray[index];
  // A null type is treated like a key without a choice: it is logged and skipped.
  auto shown = type ? buttonInfoDictionary.find(type->key) : buttonInfoDictionary.end();
  if (shown == buttonInfoDictionary.end()) {
    KES_LOG_ERROR();
    return;
  }
  const KesFilterItemInfomation& item = shown->second;
  if (item.type_key == "order") return;
  auto row = std::make_shared<FilterMenuButton>();
  row->init();
  // Slot and tag follow the menu index, not the number of rows made: with types A, order, B, row B
  // sits in slot 2 but at position 1 of filterMenuButtonArray.
  row->setFrame(PanelColumn::rowRect(row->getViewRect(), index));
  row->setLeftLabelText(item.type_title);
  row->setLeftLabelTextKey(item.type_key);
  row->setRightLabelText(item.title);
  row->setRightLabelTextKey(item.key);
  row->filterView = filterView;
  row->setTag(static_cast<int>(index));
  row->createLabels();
  addSubview(row);
  filterMenuButtonArray.push_back(row);
}

void FilterButtonView::resetSelfFrameWithButtonArrayHeight() { PanelColumn::fitHeight(*this, buttonArray.size()); }
