// The parts the settings panel and its two pages share: the centred title
// with its white shadow, the pages' back button and the fade of a title bar.
// Main thread only; the views made are the caller's.
#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"

class SettingPageParts {
 public:
  // "HelveticaNeue" 20 in the grey (0 to 255) given.
  static std::shared_ptr<kes::Label> titleLabel(const kes::Rect& frame, const std::string& text, int grey);
  // The pictures-only back button at 0, 0.5, 80, 46 of a title bar.
  static std::shared_ptr<kes::Button> backButton();
  // Animates the view's alpha to `alpha` over `duration` seconds.
  static void fade(const std::shared_ptr<kes::View>& view, double alpha, double duration);
};
