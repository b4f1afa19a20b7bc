// The pieces of the zoom between a card and a detail page, shared by the
// main screen and the search results page: the black overlay over the
// whole screen and the grey frame that grows from the card or shrinks back
// into it. The caller adds them to the view the zoom runs in and removes
// them when the move ends. Main thread only.
#pragma once

#include <initializer_list>
#include <memory>

#include "Platform/UIKit/View.h"

class CardZoomViews {
 public:
  CardZoomViews() = delete;

  static std::shared_ptr<kes::View> overlay(double alpha);
  // A 1-point border of that colour on grey 0.9333, at alpha 0.95.
  static std::shared_ptr<kes::View> frame(const kes::Rect& rect, const kes::Color& border);
  static void removeAll(std::initializer_list<std::shared_ptr<kes::View>> views);
};
