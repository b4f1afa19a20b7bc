#include "Classes/UI/MainView/CardZoomViews.h"

#include "Classes/Utility/CommonApi.h"

std::shared_ptr<kes::View> CardZoomViews::overlay(double alpha) {
  auto view = std::make_shared<kes::View>(CommonApi::horizontalScreenRect());
  view->setBackgroundColor(kes::Color::blackColor());
  view->setAlpha(alpha);
  return view;
}

std::shared_ptr<kes::View> CardZoomViews::frame(const kes::Rect& rect, const kes::Color& border) {
  auto view = std::make_shared<kes::View>(rect);
  view->layer().setBorderWidth(1.0);
  view->layer().setBorderColor(border);
  view->setBackgroundColor({0.9333, 0.9333, 0.9333, 1.0});
  view->setAlpha(0.95);
  return view;
}

void CardZoomViews::removeAll(std::initializer_list<std::shared_ptr<kes::View>> views) {
  for (const auto& view : views) view->removeFromSuperview();
}
