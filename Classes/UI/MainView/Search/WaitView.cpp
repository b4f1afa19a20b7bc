/*
 * Shows and removes one loading indicator at a time over a host view. createWait builds it through
 * createWaitView and adds it to the host; removeWait takes it off again. Both check iswaiting
 * first, so repeating either call does nothing.
 */
#include "Classes/UI/MainView/Search/WaitView.h"

#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Label.h"

void WaitView::createWait(kes::View& host, const kes::Rect& Rect, const kes::AffineTransform& Matrix) {
  if (iswaiting) return;
  // Only the size of Rect counts: the indicator is placed at the host's origin before Matrix is
  // applied.
  auto indicator = createWaitView({0, 0, Rect.width(), Rect.height()}, kes::Color::clearColor());
  indicator->setTransform(Matrix);
  indicator->setTag(kIndicatorTag);
  host.addSubview(indicator);
  waitView = indicator;
  iswaiting = true;
}

void WaitView::removeWait() {
  if (!iswaiting) return;
  // The host may have let go of the indicator already; the weak pointer is then empty and only the
  // state is reset.
  if (auto indicator = waitView.lock()) indicator->removeFromSuperview();
  waitView.reset();
  iswaiting = false;
}

std::shared_ptr<kes::View> WaitView::createWaitView(const kes::Rect& rect, const kes::Color& ByBackGroundColor) {
  auto view = std::make_shared<kes::View>(rect);
  view->setBackgroundColor(ByBackGroundColor);
  const double w = rect.width(), h = rect.height();
  auto box = std::make_shared<kes::View>(kes::Rect(w / 2 - 65, h / 2 - 30, 130, 60));
  box->setBackgroundColor(kes::Color::blackColor());
  box->setAlpha(0.8);
  box->layer().setCornerRadius(6);
  view->addSubview(box);
  // Label and spinner go into the clear view, not into the box, so the box's alpha of 0.8 does not
  // dim them.
  auto label = std::make_shared<kes::Label>(kes::Rect(w / 2 - 19, h / 2 - 10, 80, 20));
  label->setText("加载中...");
  label->setFont(kes::Font::fontWithName("HelveticaNeue-Bold", 18));
  label->setTextColor(kes::Color::whiteColor());
  label->setBackgroundColor(kes::Color::clearColor());
  view->addSubview(label);
  auto spinner = std::make_shared<kes::ActivityIndicatorView>(kes::ActivityIndicatorViewStyle::White);
  spinner->setFrame({w / 2 - 65, h / 2 - 25, 50, 50});
  view->addSubview(spinner);
  spinner->startAnimating();
  return view;
}
