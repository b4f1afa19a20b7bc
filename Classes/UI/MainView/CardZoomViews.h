// The zoom between a card and a detail page, shared by the main screen and
// the search results page: the black overlay over the whole screen, the grey
// frame that grows from the card or shrinks back into it with the card's
// snapshot, and the two runs that move them and remove them at the end.
// Main thread only.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>

#include "Platform/Graphics/Image.h"
#include "Platform/UIKit/View.h"

class CardZoomViews {
 public:
  CardZoomViews() = delete;

  static std::shared_ptr<kes::View> overlay(double alpha);
  // A 1-point border of that colour on grey 0.9333, at alpha 0.95.
  static std::shared_ptr<kes::View> frame(const kes::Rect& rect, const kes::Color& border);
  static void removeAll(std::initializer_list<std::shared_ptr<kes::View>> views);

  // The frame grows from `card` (in the host's points) over the whole screen
  // while the card's snapshot inside it moves to `snapshotCorner` and fades
  // and the overlay darkens to 0.8; `done` runs once the pieces are gone.
  static void zoomIntoPage(const std::shared_ptr<kes::View>& host, const kes::Rect& card, const kes::Image& snapshot,
                           kes::Point snapshotCorner, double seconds, std::function<void()> done);
  // The way back: the frame shrinks from the whole screen to `frameTarget`
  // while the snapshot, from `snapshotCorner`, fades in onto `pictureTarget`
  // and the overlay clears; `done` runs once the pieces are gone.
  static void zoomBackToCard(const std::shared_ptr<kes::View>& host, const kes::Image& snapshot, kes::Point snapshotCorner,
                             const kes::Rect& frameTarget, const kes::Rect& pictureTarget, double seconds,
                             std::function<void()> done);
};
