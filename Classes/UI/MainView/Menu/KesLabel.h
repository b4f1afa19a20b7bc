// A clear label that sizes itself to its text (lblText) when made with
// createLabel(). Main thread only.
#pragma once

#include <string>

#include "Platform/UIKit/Label.h"

class KesLabel : public kes::Label {
 public:
  std::string lblText;

  // Shows lblText at the label's origin with the current font, sized to fit.
  void createLabel();

  // The text whole when it is at most limit points wide in the font; else
  // shortened by whole characters (code points, never bytes) until it fits,
  // followed by "...".
  static std::string textFittingWidth(const std::string& text, const kes::Font& font, double limit);
};
