// A button that, made with its plain constructor, takes touches exclusively:
// while it tracks a touch no other view of the window receives one. Made
// with a frame it keeps the platform default. Main thread only.
#pragma once

#include "Platform/UIKit/Button.h"

class UIButtonBase : public kes::Button {
 public:
  UIButtonBase() { setExclusiveTouch(true); }
  explicit UIButtonBase(const kes::Rect& frame) : kes::Button(frame) {}
};
