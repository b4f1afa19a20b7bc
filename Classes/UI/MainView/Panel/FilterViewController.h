// Controller of one filter panel: making it builds the panel, which
// is shown once (showFilterView slides it in, hideFilterView out). It never
// shows a view of its own. Make it with std::make_shared, then init().
// Main thread only; the controller owns its panel.
#pragma once

#include <memory>

#include "Classes/Common/BaseViewController.h"

class FilterView;

class FilterViewController : public BaseViewController {
 public:
  std::shared_ptr<FilterView> filterView;

  void init();
  void showFilterView();
  void hideFilterView();

 private:
  void createViews();
};
