// The dark overlay under a slide-in panel: a 1024 x 1024 button whose
// background fades between alpha 0 and 0.7. Touches on it reach the panel.
// Main thread only.
#pragma once

#include "Platform/UIKit/Button.h"

class DismissButton : public kes::Button {
 public:
  DismissButton();

  void showDismissButton();
  void hideDismissButton();

  static kes::Color getViewBackColor() { return kes::Color::rgb255(31, 31, 31, 0); }
  static kes::Color getViewHideColor() { return kes::Color::rgb255(31, 31, 31, 0); }
  static kes::Color getViewShowColor() { return kes::Color::rgb255(31, 31, 31, 0.7); }
  static constexpr double kFadeSeconds = 0.4;
};

// The overlay of the right slide-in menu.
class RightMenuDismissButton : public DismissButton {};
