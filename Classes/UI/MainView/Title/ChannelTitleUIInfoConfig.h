// Fonts, colours and rectangles of the highlights title. No instances.
#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Rect.h"

class ChannelTitleUIInfoConfig {
 public:
  ChannelTitleUIInfoConfig() = delete;

  static kes::Font getLabelFont() { return kes::Font::fontWithName("HelveticaNeue", 20); }
  static kes::Color getLabelTextColor() { return {0.396, 0.396, 0.396, 1.0}; }
  static kes::Color getSpiltLineColor() { return {0.8, 0.8, 0.8, 1.0}; }
  static kes::Color getLabelColor() { return kes::Color::clearColor(); }
  static kes::Color getFirstTextColor() { return {0.2, 0.2, 0.2, 1.0}; }
  // A text of that size centred in 1024 x 46.
  static kes::Rect getOnlyFirstLabelRect(kes::Size size);
  static double getFirstSecondLevelTextX() { return 521; }
};
