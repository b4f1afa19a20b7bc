// The value level of the filter panel: one row per choice of the type shown,
// the chosen one hooked (it becomes the panel's selected row). It waits at
// 273, beyond the panel's clipped edge, and slides to 0 when a type is
// chosen. Main thread only; the panel is held weakly.
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/MainView/MenuManager.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/View.h"

class FilterMenuItemButton;
class FilterView;
class KesFilterMenuItemEntity;

class FilterSecondLevelButtonView : public kes::View {
 public:
  FilterSecondLevelButtonView();

  std::string selectedKey = "all";
  std::weak_ptr<FilterView> filterView;
  MenuManager::MenuItems secondLevelButtonArray;
  std::shared_ptr<kes::View> filterMenuItemButtonView;   // container of the rows
  std::shared_ptr<kes::ScrollView> scrollView;

  static constexpr double kMovingSeconds = 0.4;

  void createButtons();
  void reloadFilterButtonView();
  void viewMoveRight();
  void viewMoveLeft();
  void resetFilterSecondLevelButtonView() { setFrame(getViewRightRect()); }

  static kes::Rect getViewRect() { return {273, 0, 273, 722}; }
  static kes::Rect getViewRightRect() { return {273, 0, 273, 722}; }
  static kes::Rect getViewLeftRect() { return {0, 0, 273, 722}; }
  static kes::Rect getScrollViewRect() { return {0, 0, 273, 722}; }
  static kes::Rect getfilterMenuItemButtonViewRect() { return {0, 0, 273, 722}; }

 private:
  void createScrollView();
  void createFilterMenuItemButtonView();
  void createFilterMenuItemButtons();
  void setFilterMenuItemButtonRightImage(const std::shared_ptr<FilterMenuItemButton>& row,
                                         const KesFilterMenuItemEntity& item);
};
