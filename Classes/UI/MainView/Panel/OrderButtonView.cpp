/*
 * Builds a row for each sort item and then fits its own height to them. The panel pointer and the
 * data array have to be set before createButtons, because the rows take both while they are built.
 */
#include "Classes/UI/MainView/Panel/OrderButtonView.h"

#include "Classes/UI/MainView/Filter/KesFilterMenuItemEntity.h"
#include "Classes/UI/MainView/Panel/OrderMenuButton.h"
#include "Classes/UI/MainView/Panel/OrderView.h"
#include "Classes/UI/MainView/Panel/PanelColumn.h"
#include "Platform/Foundation/Log.h"

OrderButtonView::OrderButtonView() : kes::View(PanelColumn::getColumnRect()) {
  setBackgroundColor(kes::Color::clearColor());
}

void OrderButtonView::createButtons() {
  createButtonArray();
  resetSelfFrameWithButtonArrayHeight();
}

void OrderButtonView::createButtonArray() {
  orderMenuButtonArray.clear();
  for (size_t i = 0; i < orderButtonDataArray.size(); ++i) createOrderMenuButton(i);
}

void OrderButtonView::createOrderMenuButton(size_t index) {
  const auto& item = orderButtonDataArray[index];
  // A null item gets no row but keeps its slot and tag. With the middle of three items null, the
  // rows have tags 0 and 2 but sit at positions 0 and 1 of orderMenuButtonArray.
  if (!item) {
    KES_LOG_ERROR();
    return;
  }
  auto row = std::make_shared<OrderMenuButton>();
  row->init();
  row->setFrame(PanelColumn::rowRect(row->getViewRect(), index));
  row->setLeftLabelText(item->title);
  row->setLeftLabelTextKey(item->key);
  row->orderView = orderView;
  row->setTag(static_cast<int>(index));
  row->createLabels();
  // Comes after createLabels, which makes the rightImage used here.
  if (item->key == MenuManager::sharedInstance()->getCurrentOrderKey()) {
    row->rightImage->setHidden(false);
    if (auto panel = orderView.lock()) panel->selectedOrderButton = row;
  }
  addSubview(row);
  orderMenuButtonArray.push_back(row);
}

void OrderButtonView::resetSelfFrameWithButtonArrayHeight() {
  // Counts items, not rows, so slots left empty are covered: three items give 138 even if one is
  // null.
  PanelColumn::fitHeight(*this, orderButtonDataArray.size());
}
