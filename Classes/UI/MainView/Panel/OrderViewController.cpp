/*
 * Makes the panel in init and passes show and hide on to it unchecked, so init has to be called
 * first.
 */
#include "Classes/UI/MainView/Panel/OrderViewController.h"

#include "Classes/UI/MainView/Panel/OrderView.h"

void OrderViewController::init() {
  orderView.reset();
  createViews();
}

void OrderViewController::createViews() {
  orderView = std::make_shared<OrderView>();
  orderView->init();
}

void OrderViewController::showOrderView() { orderView->viewMoveRight(); }

void OrderViewController::hideOrderView() { orderView->viewMoveLeft(); }
