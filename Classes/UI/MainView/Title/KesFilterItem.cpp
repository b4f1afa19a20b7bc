/*
 * Builds a filter's title from a label and a split line and fits the view's size to the label.
 * lblText must be set before createFilterItem, which hands it to the label.
 */
#include "Classes/UI/MainView/Title/KesFilterItem.h"

KesFilterItem::KesFilterItem() { setUserInteractionEnabled(false); }

KesFilterItem::KesFilterItem(const kes::Rect& frame) : kes::View(frame) { setUserInteractionEnabled(false); }

void KesFilterItem::createFilterItem() {
  createFilterLabel();
  // The label's frame is read only after createFilterLabel, since the item's width follows it: 14
  // is the label's left inset, so a label 80 wide makes an item of 94. The origin stays.
  const kes::Rect own = frame();
  const kes::Rect label = filterLabel->frame();
  setFrame({own.x(), own.y(), label.width() + 14, label.height()});
  createSpiltLine();
}

void KesFilterItem::createFilterLabel() {
  filterLabel = std::make_shared<KesLabel>();
  filterLabel->setFrame(getLabelInitRect());
  filterLabel->setFont(getLabelFont());
  filterLabel->setTextColor(getLabelTextColor());
  filterLabel->setTextAlignment(kes::TextAlignment::Left);
  filterLabel->lblText = lblText;
  filterLabel->createLabel();
  addSubview(filterLabel);
}

void KesFilterItem::createSpiltLine() {
  spiltLine = std::make_shared<kes::View>(getSpiltLineRect());
  spiltLine->setBackgroundColor(getSpiltLineColor());
  addSubview(spiltLine);
}
