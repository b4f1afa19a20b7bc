/*
 * Moves the hook to the released row before passing its key to the panel; without a panel it logs
 * and stops.
 */
#include "Classes/UI/MainView/Panel/OrderMenuButton.h"

#include "Classes/UI/MainView/Panel/OrderView.h"
#include "Platform/Foundation/Log.h"


void OrderMenuButton::buttonPressUpInside() {
  MenuButton::buttonPressUpInside();
  auto panel = orderView.lock();
  if (!panel) {
    KES_LOG_ERROR();
    return;
  }
  moveHookHere(panel->selectedOrderButton.lock().get());
  panel->orderButtonViewButtonPressed(leftLabelTextKey);
}
