// The type level of the filter panel: a scroll view with one row per filter
// type of the current channel and, below it, the reset button. It slides
// between 0 (shown) and -273 (pushed out by the value level).
// Main thread only; the panel is held weakly (it owns the level).
#pragma once

#include <memory>

#include "Classes/UI/MainView/MenuManager.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/View.h"

class FilterButtonView;
class FilterView;
class KesFilterResetButton;

class FilterFirstLevelView : public kes::View {
 public:
  FilterFirstLevelView();

  MenuManager::FilterItemDictionary filterButtonViewDictionary;   // type key -> shown choice
  MenuManager::MenuItems filterButtonViewArray;                   // the types in menu order
  std::weak_ptr<FilterView> filterView;
  std::shared_ptr<KesFilterResetButton> resetButton;
  std::shared_ptr<FilterButtonView> filterButtonView;
  std::shared_ptr<kes::ScrollView> scrollView;

  static constexpr double kMovingSeconds = 0.4;

  void createSubViews();
  void reloadFilterButtonView() { createFilterButtonView(); }
  void resetButtonPressUpInside();
  void viewMoveRight();
  void viewMoveLeft();
  void resetFilterFirstLevelView() { setFrame(getViewRightRect()); }

  static kes::Rect getViewRect() { return {0, 0, 273, 722}; }
  static kes::Rect getViewRightRect() { return {0, 0, 273, 722}; }
  static kes::Rect getViewLeftRect() { return {-273, 0, 273, 722}; }
  static kes::Rect getScrollViewRect() { return {0, 0, 273, 668}; }
  kes::Rect getResetButtonRect() const { return {0, frame().height() - 54, frame().width(), 54}; }
  static const char* getResetButtonImageName() { return "FilterResetButtonImage"; }
  static const char* getResetButtonText() { return "全部重置"; }

 private:
  void createScrollView();
  void createFilterButtonView();
  void createResetButton();
};
