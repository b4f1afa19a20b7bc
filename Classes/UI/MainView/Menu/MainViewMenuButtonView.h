// The menu bar of the main screen: a 273 x 46 strip in the top-left corner
// whose buttons open the saved-filter, filter and sort-order panels. The main
// screen shows it only on list channels whose filter menu has arrived.
// Main thread only; the bar holds the main view weakly (it is its subview).
#pragma once

#include <memory>

#include "Platform/UIKit/View.h"

class MainViewMenuButtonView : public kes::View {
 public:
  MainViewMenuButtonView();

  std::weak_ptr<kes::View> mainView;
  void setMainView(const std::shared_ptr<kes::View>& view) { mainView = view; }

  void createMenuButtons();
  // Opens the saved-filter panel (the new-user guide's step).
  void KesShowCommonView();

  static kes::Rect getViewRect() { return {0, 0, 273, 46}; }
};
