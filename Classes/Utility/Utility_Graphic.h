// Pictures drawn from colours, and picture-size arithmetic.
#pragma once

#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Rect.h"

class Utility_Graphic {
 public:
  // White with a 2-point border in the colour; null when the rectangle is empty.
  static kes::Image getRectBordImageWithColors(const kes::Color& color, const kes::Rect& rect);
  static kes::Size getImageSize(float limit, kes::Size size);
  static kes::Size getImageSizeByHeight(float height, kes::Size size);
  static std::string getNavBarImageName();
  static kes::Image createImageWithColor(const kes::Color& color, const kes::Rect& rect);
  static kes::Image getPlaceHodeImageWithRect(const kes::Rect& rect);
};
