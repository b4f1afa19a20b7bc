/*
 * Makes the panel in init and forwards show and hide to it without a check, so init has to come
 * before either.
 */
#include "Classes/UI/MainView/Panel/FilterViewController.h"

#include "Classes/UI/MainView/Panel/FilterView.h"

void FilterViewController::init() {
  filterView.reset();
  createViews();
}

void FilterViewController::createViews() {
  filterView = std::make_shared<FilterView>();
  filterView->init();
}

void FilterViewController::showFilterView() { filterView->viewMoveRight(); }

void FilterViewController::hideFilterView() { filterView->viewMoveLeft(); }
