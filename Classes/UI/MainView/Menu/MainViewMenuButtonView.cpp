#include "Classes/UI/MainView/Menu/MainViewMenuButtonView.h"

#include "Platform/Foundation/Log.h"

MainViewMenuButtonView::MainViewMenuButtonView() : kes::View(getViewRect()) {
  setBackgroundColor(kes::Color::clearColor());
}

void MainViewMenuButtonView::createMenuButtons() {}

void MainViewMenuButtonView::KesShowCommonView() { KES_LOG_TRACE(); }
