// A row of the filter panel's type level: the type's name on the left, the
// title of the choice shown for it on the right (orange when it is not the
// type's default) and an arrow. Released inside, it tells the panel the
// type's key. The panel is held weakly (it owns the row).
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/MainView/Panel/PanelMenuButton.h"

class FilterView;

class FilterMenuButton : public PanelMenuButton {
 public:
  std::weak_ptr<FilterView> filterView;
  std::shared_ptr<KesLabel> rightLabel;
  std::string rightLabelText;
  std::string rightLabelTextKey;

  void setFilterView(const std::shared_ptr<FilterView>& view) { filterView = view; }
  void setRightLabelText(const std::string& text) { rightLabelText = text; }
  void setRightLabelTextKey(const std::string& key) { rightLabelTextKey = key; }

  void initItem() override;
  void createLabels() override;
  void createRightLabel();
  // NO when the shown choice is not the type's default (or a key is missing).
  bool changeColor() const;
  void buttonPressUpInside() override;

  const char* getRightImage() const override { return "Arrow"; }
  kes::Rect getRightLabelRect() const;
  static double getRightLabelWidthLimit() { return 100; }
  static kes::Color getRightLabelColor() { return {0.6, 0.6, 0.6, 1}; }
  static kes::Color getRightLabelSelectedColor() { return {0.9490196, 0.3960784, 0.1333333, 1}; }
};
