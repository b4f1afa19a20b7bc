/*
 * Stateless frame arithmetic that stacks equal rows and sizes the column and the scroll content to
 * match them.
 */
#include "Classes/UI/MainView/Panel/PanelColumn.h"

std::shared_ptr<kes::ScrollView> PanelColumn::makeScrollView(const kes::Rect& frame) {
  auto scrollView = std::make_shared<kes::ScrollView>(frame);
  scrollView->setBackgroundColor(kes::Color::clearColor());
  scrollView->setContentSize(frame.size);
  scrollView->setBounces(false);
  return scrollView;
}

kes::Rect PanelColumn::rowRect(const kes::Rect& rowFrame, size_t index) {
  return {0, static_cast<double>(index) * rowFrame.height(), rowFrame.width(), rowFrame.height()};
}

void PanelColumn::fitHeight(kes::View& column, size_t slots) {
  const kes::Rect old = column.frame();
  // The cast to long cuts any fraction, so the height is a whole number: 3 slots give 138, and 0
  // slots give 0.
  column.setFrame({old.x(), old.y(), old.width(), static_cast<double>(static_cast<long>(slots * kRowHeight))});
}

void PanelColumn::placeInScrollView(kes::ScrollView& scrollView, const std::shared_ptr<kes::View>& column) {
  // Reads the column's height once, so the column has to be fitted to its rows before this call.
  scrollView.setContentSize({scrollView.frame().width(), column->frame().height()});
  scrollView.addSubview(column);
}
