// The filter panel: two levels side by side in a clipping container. The
// type level lists the current channel's filter types (the sort order has
// its own panel and no row here) with the choice shown for each, and a
// reset button below; the value level lists the choices of one type, the
// chosen one hooked. A type row slides the value level in; a value row
// records the choice in the menu manager, refreshes the main screen's title,
// reloads the list from page 1 with the default sort order and slides the
// levels back. Closing the panel stores the current combination as the
// newest saved one.
// Make it with std::make_shared, then init(). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/MainView/Panel/FilterBaseView.h"

class FilterFirstLevelView;
class FilterMenuItemButton;
class FilterSecondLevelButtonView;

class FilterView : public FilterBaseView {
 public:
  std::shared_ptr<kes::View> filterView;   // the clipping container
  std::shared_ptr<FilterFirstLevelView> filterFirstLevelView;
  std::shared_ptr<FilterSecondLevelButtonView> filterSecondLevelButtonView;
  std::weak_ptr<FilterMenuItemButton> selectedSecondLevelButton;   // a row of the value level

  void initItem() override;
  void createSubViews() override;
  void viewMoveRight() override;
  void viewMoveLeft() override;

  // Sent by the rows and the reset button.
  void filterFirstLevelButtonPressed(const std::string& typeKey);
  void filterSecondLevelButtonPressed(const std::string& choiceKey);
  void resetButtonPressed();

  void reloadFilterSecondView(const std::string& typeKey);
  void reloadFilterInfomation();
  void reloadFilterFirstLevelView();
  bool isTheCurrentFilterDicHasTheSameKey(const std::string& choiceKey) const;
  void sendFilterSecondLevelKeyToMenuManager(const std::string& choiceKey);
  void refreshFilterTitleMenu();
  void resetMainViewTitle();
  void sendCurrentFilterDic();
  void writeFilterItemsToCommonFile();
  void firstAndSecondViewMoveLeft();
  void firstAndSecondViewMoveRight();
  void resetFirstAndSecondView();

 private:
  void createFilterView();
  void createFilterFirstLevelView();
  void createFilterSecondLevelButtonView();
  // Rows from the menu manager's types and shown choices.
  void reloadFirstLevel(bool backToDefaults);
};
