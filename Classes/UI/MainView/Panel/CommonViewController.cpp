/*
 * Builds its panel in init, which must run before showCommonView or hideCommonView, as both use
 * the pointer unchecked. Another init makes a new panel.
 */
#include "Classes/UI/MainView/Panel/CommonViewController.h"

#include "Classes/UI/MainView/Panel/CommonView.h"

void CommonViewController::init() {
  commonView.reset();
  createViews();
}

void CommonViewController::createViews() {
  commonView = std::make_shared<CommonView>();
  commonView->init();
}

void CommonViewController::showCommonView() { commonView->viewMoveRight(); }

void CommonViewController::hideCommonView() { commonView->viewMoveLeft(); }
