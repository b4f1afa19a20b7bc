// A row of the filter panel's value level: one choice of the type shown,
// with a hook on the chosen one. Released inside, it moves the hook from the
// panel's selected row to itself, keeps its pressed look and tells the panel
// the choice's key. The panel is held weakly (it owns the row).
#pragma once

#include <memory>

#include "Classes/UI/MainView/Panel/PanelMenuButton.h"

class FilterView;

class FilterMenuItemButton : public PanelMenuButton {
 public:
  std::weak_ptr<FilterView> filterView;

  void setFilterView(const std::shared_ptr<FilterView>& view) { filterView = view; }
  void createLabels() override { createLabelsWithHiddenHook(); }
  void buttonPressUpInside() override;
};
