// The fixed rectangles of the photo viewer, in screen points, and the
// centring of a child size in a rectangle (its origin ignored).
#pragma once

#include "Platform/Graphics/Rect.h"

class PhotoUIInfoConfig {
 public:
  static constexpr kes::Rect getBigPhotoViewRect() { return {0, 49, 1024, 562}; }
  static constexpr kes::Rect getListPhotoViewRect() { return {0, 608, 1024, 160}; }
  static constexpr kes::Rect getDownBtnRect() { return {944, 0, 80, 46}; }
  static constexpr kes::Rect getTitleRect() { return {0, 0, 1024, 46}; }
  // Utility_Rect's GetRectInRectCenter:ChildSize:
  static constexpr kes::Rect rectInRectCenter(kes::Rect rect, kes::Size child) {
    return {(rect.width() - child.width) / 2, (rect.height() - child.height) / 2, child.width, child.height};
  }
};
