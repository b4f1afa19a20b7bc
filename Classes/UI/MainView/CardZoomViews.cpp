/*
 * Builds the temporary views of the card zoom, animates them and takes them away again. Both runs
 * stack the shade first and the frame above it, then animate to the end state and call done after
 * the removal. They differ in the snapshot's parent: inside the frame on the way in, directly in
 * the host on the way back, which decides whose coordinates its position uses.
 */
#include "Classes/UI/MainView/CardZoomViews.h"

#include "Classes/Utility/CommonApi.h"
#include "Platform/UIKit/ImageView.h"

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

void CardZoomViews::zoomIntoPage(const std::shared_ptr<kes::View>& host, const kes::Rect& card, const kes::Image& snapshot,
                                 kes::Point snapshotCorner, double seconds, std::function<void()> done) {
  // Starts fully clear and darkens with the animation.
  auto shade = overlay(0);
  host->addSubview(shade);
  auto border = frame(card, kes::Color::lightGrayColor());
  host->addSubview(border);
  auto picture = std::make_shared<kes::ImageView>(snapshot);
  // As a child of the frame the snapshot travels with it, so snapshotCorner is measured from the
  // frame's corner. The two agree with the host's points once the frame fills the screen from the
  // origin.
  border->addSubview(picture);
  const kes::Size size = snapshot.size();
  kes::View::animate(
      seconds,
      [=] {
        border->setFrame(CommonApi::horizontalScreenRect());
        picture->setFrame({snapshotCorner.x, snapshotCorner.y, size.width, size.height});
        picture->setAlpha(0);
        shade->setAlpha(0.8);
      },
      [=](bool) {
        removeAll({picture, border, shade});
        // Comes after the removal, so done sees the host without the zoom pieces; it must hold a
        // function, since calling an empty std::function throws.
        done();
      });
}

void CardZoomViews::zoomBackToCard(const std::shared_ptr<kes::View>& host, const kes::Image& snapshot,
                                   kes::Point snapshotCorner, const kes::Rect& frameTarget, const kes::Rect& pictureTarget,
                                   double seconds, std::function<void()> done) {
  auto shade = overlay(0.8);
  host->addSubview(shade);
  auto border = frame(CommonApi::horizontalScreenRect(), kes::Color::whiteColor());
  host->addSubview(border);
  const kes::Size size = snapshot.size();
  auto picture = std::make_shared<kes::ImageView>(snapshot);
  picture->setFrame({snapshotCorner.x, snapshotCorner.y, size.width, size.height});
  picture->setAlpha(0);
  // Added to the host above the frame, not inside it, so pictureTarget is in the host's points and
  // does not depend on frameTarget.
  host->addSubview(picture);
  kes::View::animate(
      seconds,
      [=] {
        border->setFrame(frameTarget);
        picture->setFrame(pictureTarget);
        // The snapshot fades in from 0 while the shade goes from 0.8 to clear, the reverse of the
        // way in.
        picture->setAlpha(1.0);
        shade->setAlpha(0);
      },
      [=](bool) {
        removeAll({picture, border, shade});
        done();
      });
}
