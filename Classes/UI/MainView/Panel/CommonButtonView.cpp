/*
 * Turns commonFilterStrArray into a column of tagged rows. The owner sets the texts and commonView
 * first, then calls createButtons, which makes the rows and fits the column's height to the number
 * of texts.
 */
#include "Classes/UI/MainView/Panel/CommonButtonView.h"

#include "Classes/UI/MainView/Panel/CommonMenuButton.h"
#include "Classes/UI/MainView/Panel/PanelColumn.h"

CommonButtonView::CommonButtonView() : kes::View(PanelColumn::getColumnRect()) {
  setBackgroundColor(kes::Color::clearColor());
}

void CommonButtonView::createButtons() {
  createButtonArray();
  resetSelfFrameWithButtonArrayHeight();
}

void CommonButtonView::createButtonArray() {
  commonMenuButtonArray.clear();
  for (size_t i = 0; i < commonFilterStrArray.size(); ++i) createCommonMenuButton(i);
}

void CommonButtonView::createCommonMenuButton(size_t index) {
  auto row = std::make_shared<CommonMenuButton>();
  row->init();
  row->setFrame(PanelColumn::rowRect(row->getViewRect(), index));
  row->setLeftLabelText(commonFilterStrArray[index]);
  row->commonView = commonView;
  // The tag is what the row reports when pressed, so it must stay the text's index in the array.
  row->setTag(static_cast<int>(index));
  row->createLabels();
  addSubview(row);
  commonMenuButtonArray.push_back(row);
}

void CommonButtonView::resetSelfFrameWithButtonArrayHeight() {
  PanelColumn::fitHeight(*this, commonFilterStrArray.size());
}
