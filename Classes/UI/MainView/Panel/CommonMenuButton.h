// A row of the saved-filter panel: one saved filter combination as text.
// Released inside, it keeps its pressed look and tells the panel its tag
// (its index in the panel). The panel is held weakly (it owns the row).
#pragma once

#include <memory>

#include "Classes/UI/MainView/Panel/PanelMenuButton.h"

class CommonView;

class CommonMenuButton : public PanelMenuButton {
 public:
  std::weak_ptr<CommonView> commonView;

  void setCommonView(const std::shared_ptr<CommonView>& view) { commonView = view; }
  void createLabels() override;
  void buttonPressUpInside() override;
  double getLeftLabelWidthLimit() const override { return 230; }
};
