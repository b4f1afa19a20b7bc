/*
 * Moves the hook from the panel's selected row, passed as null when there is none or it is gone,
 * before reporting the key.
 */
#include "Classes/UI/MainView/Panel/FilterMenuItemButton.h"

#include "Classes/UI/MainView/Panel/FilterView.h"
#include "Platform/Foundation/Log.h"


void FilterMenuItemButton::buttonPressUpInside() {
  MenuButton::buttonPressUpInside();
  auto panel = filterView.lock();
  if (!panel) {
    KES_LOG_ERROR();
    return;
  }
  moveHookHere(panel->selectedSecondLevelButton.lock().get());
  panel->filterSecondLevelButtonPressed(leftLabelTextKey);
}
