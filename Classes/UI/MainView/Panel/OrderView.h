// The sort-order panel: one row per sort order of the current channel, the
// hook on the current one, read from the menu manager at each slide-in. A
// chosen row records the order (only while the network is reachable),
// closes the panel and has the main screen reload the list from page 1.
// Make it with std::make_shared, then init(). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MainView/Panel/FilterBaseView.h"
#include "Platform/UIKit/ScrollView.h"

class OrderButtonView;
class OrderMenuButton;

class OrderView : public FilterBaseView {
 public:
  std::shared_ptr<OrderButtonView> orderButtonView;
  std::shared_ptr<kes::ScrollView> scrollView;
  std::weak_ptr<OrderMenuButton> selectedOrderButton;   // a row of orderButtonView

  void initItem() override;
  void createSubViews() override;
  void viewMoveRight() override;

  void createScrollView();
  void createOrderButtonView();
  void reloadOrderButtonViewData() { createOrderButtonView(); }
  MenuManager::MenuItems getOrderButtonViewArray() const;
  // Sent by a row with its sort key.
  void orderButtonViewButtonPressed(const std::string& orderKey);
  void sendCurrentOrderKey(const std::string& orderKey);
  void sendCurrentFilterDic();
};
