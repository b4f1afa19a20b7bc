// The main screen's layout constants, in landscape points (1024 x 768): the
// title bar, the channel table and its pages, the grey background and the
// page control's place. No instances.
#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Point.h"
#include "Platform/Graphics/Rect.h"

class SelectivePageUIInfoConfig {
 public:
  SelectivePageUIInfoConfig() = delete;

  static kes::Rect getScrollViewtBound();   // 0, 0, 1024, 675: a page of the channel table
  static kes::Rect getScrollViewRect();     // 0, 50 and the size of a page: the channel table
  static kes::Rect getTitleViewRect();      // 0, 0, 1024, 49
  static kes::Color getBackgroundColor();   // grey 0.8
  static kes::Rect getPageControlRect();    // 0, 732, 1024, 26
  static kes::Point getPageControlPoint();  // 1024, 18
};
