/*
 * Runs the base release handling first, then keeps the pressed look and reports the tag; without a
 * panel it logs an error and stops.
 */
#include "Classes/UI/MainView/Panel/CommonMenuButton.h"

#include "Classes/UI/MainView/Panel/CommonView.h"
#include "Platform/Foundation/Log.h"

void CommonMenuButton::createLabels() {
  createSubViews();
  createLeftLabel();
}

void CommonMenuButton::buttonPressUpInside() {
  MenuButton::buttonPressUpInside();
  auto panel = commonView.lock();
  if (!panel) {
    KES_LOG_ERROR();
    return;
  }
  keepPressedLook();
  panel->commonButtonViewButtonPressed(tag());
}
