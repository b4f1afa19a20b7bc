// Drawing shared by the player's two sliders: a part of the track drawn from
// a stretchable picture, unscaled at its origin while the part is narrower
// than the picture, else stretched into the part.
#pragma once

#include <string>

#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Image.h"

class PlayerSliderPainter {
 public:
  static void drawPart(kes::Canvas& canvas, const kes::Image& image, const kes::Rect& part);
  static kes::Image stretchable(const std::string& name, int leftCap);
};
