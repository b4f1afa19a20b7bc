// The column of rows of the sort-order panel: one OrderMenuButton per sort
// item, the hook shown on the row of the current order, which becomes the
// panel's selected row. The panel is held weakly (it owns the column).
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "Classes/UI/MainView/MenuManager.h"
#include "Platform/UIKit/View.h"

class OrderMenuButton;
class OrderView;

class OrderButtonView : public kes::View {
 public:
  OrderButtonView();

  std::weak_ptr<OrderView> orderView;
  MenuManager::MenuItems orderButtonDataArray;
  std::vector<std::shared_ptr<OrderMenuButton>> orderMenuButtonArray;

  void createButtons();

 private:
  void createButtonArray();
  void createOrderMenuButton(size_t index);
  void resetSelfFrameWithButtonArrayHeight();
};
