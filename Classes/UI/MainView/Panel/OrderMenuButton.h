// A row of the sort-order panel: one sort order, with a hook shown on the
// current one. Released inside, it moves the hook from the panel's selected
// row to itself, keeps its pressed look and tells the panel its key. The
// panel is held weakly (it owns the row).
#pragma once

#include <memory>

#include "Classes/UI/MainView/Panel/PanelMenuButton.h"

class OrderView;

class OrderMenuButton : public PanelMenuButton {
 public:
  std::weak_ptr<OrderView> orderView;

  void setOrderView(const std::shared_ptr<OrderView>& view) { orderView = view; }
  void createLabels() override { createLabelsWithHiddenHook(); }
  void buttonPressUpInside() override;
};
