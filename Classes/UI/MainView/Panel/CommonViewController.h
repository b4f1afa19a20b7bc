// Controller of one saved-filter panel: making it builds the panel, which
// is shown once (showCommonView slides it in, hideCommonView out). It never
// shows a view of its own. Make it with std::make_shared, then init().
// Main thread only; the controller owns its panel.
#pragma once

#include <memory>

#include "Classes/Common/BaseViewController.h"

class CommonView;

class CommonViewController : public BaseViewController {
 public:
  std::shared_ptr<CommonView> commonView;

  void init();
  void showCommonView();
  void hideCommonView();

 private:
  void createViews();
};
