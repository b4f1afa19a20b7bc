// The screen rectangles the screens lay themselves out in: the landscape
// screen every screen uses and its portrait form. No instances.
#pragma once

#include "Platform/Graphics/Rect.h"

class UIInfoConfig {
 public:
  UIInfoConfig() = delete;

  static kes::Rect horizontalScreenRect();   // 0, 0, 1024, 768
  static kes::Rect verticalScreenRect();     // 0, 0, 768, 1024
};
