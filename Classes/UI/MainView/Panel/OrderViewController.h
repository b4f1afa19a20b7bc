// Controller of one sort-order panel: making it builds the panel, which
// is shown once (showOrderView slides it in, hideOrderView out). It never
// shows a view of its own. Make it with std::make_shared, then init().
// Main thread only; the controller owns its panel.
#pragma once

#include <memory>

#include "Classes/Common/BaseViewController.h"

class OrderView;

class OrderViewController : public BaseViewController {
 public:
  std::shared_ptr<OrderView> orderView;

  void init();
  void showOrderView();
  void hideOrderView();

 private:
  void createViews();
};
