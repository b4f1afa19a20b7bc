/*
 * Draws parts of a slider track and loads the cap-stretched pictures for them.
 */
#include "Classes/UI/Player/PlayerSliderPainter.h"

void PlayerSliderPainter::drawPart(kes::Canvas& canvas, const kes::Image& image, const kes::Rect& part) {
  if (image.isNull() || part.size.width <= 0) return;
  // A 20-wide picture is drawn as it is for an 8-wide part; from a width of 20 on it is stretched.
  if (part.size.width < image.size().width) {
    canvas.drawImageAtPoint(image, part.origin);
  } else {
    canvas.drawImage(image, part);
  }
}

kes::Image PlayerSliderPainter::stretchable(const std::string& name, int leftCap) {
  kes::Image image = kes::Image::imageNamed(name);
  return image.isNull() ? image : image.stretchableImageWithLeftCapWidth(leftCap, 0);
}
