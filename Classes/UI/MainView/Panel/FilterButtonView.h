// The column of type rows of the filter panel: row i for type i of the
// channel's menu, showing the choice shown for that type. The sort order
// ("order") and a type without a shown choice get no row; their slot stays
// empty, and the column is as tall as all the types together.
// Main thread only; the panel is held weakly.
#pragma once

#include <memory>
#include <vector>

#include "Classes/UI/MainView/MenuManager.h"
#include "Platform/UIKit/View.h"

class FilterMenuButton;
class FilterView;

class FilterButtonView : public kes::View {
 public:
  FilterButtonView();

  MenuManager::FilterItemDictionary buttonInfoDictionary;
  std::weak_ptr<FilterView> filterView;
  MenuManager::MenuItems buttonArray;
  std::vector<std::shared_ptr<FilterMenuButton>> filterMenuButtonArray;

  void createButtons();

 private:
  void createButtonArray();
  void createFilterMenuButton(size_t index);
  void resetSelfFrameWithButtonArrayHeight();
};
