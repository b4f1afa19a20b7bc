// The one screen of the tablet: 768 x 1024 points in the device's own
// (portrait) coordinates, scale 1, held in landscape, so the user sees a
// 1024 x 768 picture. Windows are made with bounds(); the window turns its
// root controller's view into landscape (see Window). Any thread.
#pragma once

#include "Platform/Graphics/Rect.h"

namespace kes {

enum class InterfaceOrientation {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeRight = 3,
  LandscapeLeft = 4,
};

inline bool isLandscape(InterfaceOrientation o) {
  return o == InterfaceOrientation::LandscapeRight || o == InterfaceOrientation::LandscapeLeft;
}

class Screen {
 public:
  static const Screen& mainScreen();

  Rect bounds() const { return {0, 0, 768, 1024}; }
  Rect landscapeBounds() const { return {0, 0, 1024, 768}; }
  // Without the 20-point status bar along the landscape top.
  Rect applicationFrame() const { return {20, 0, 748, 1024}; }
  double scale() const { return 1.0; }
};

}  // namespace kes
