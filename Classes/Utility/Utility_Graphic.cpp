/*
 * Makes plain, bordered and placeholder pictures, and scales sizes while keeping their
 * proportions. The picture makers share one test and give a null image for a rectangle that is too
 * small, so callers must expect one. The size functions hand back the given size where scaling
 * would divide by zero.
 */
#include "Classes/Utility/Utility_Graphic.h"

#include <algorithm>

#include "Platform/Graphics/Canvas.h"

namespace {
constexpr double kBorderWidth = 2;
constexpr double kPlaceholderGrey = 0.89453125;

// Tests the sides as the pictures will use them, cut to whole numbers: a width of 0.9 becomes 0
// and is refused.
bool drawable(const kes::Rect& rect) { return static_cast<int>(rect.width()) > 0 && static_cast<int>(rect.height()) > 0; }
}  // namespace

kes::Image Utility_Graphic::getRectBordImageWithColors(const kes::Color& color, const kes::Rect& rect) {
  if (!drawable(rect)) return {};
  kes::Image picture = kes::Image::blank(static_cast<int>(rect.width()), static_cast<int>(rect.height()),
                                         kes::Color::whiteColor());
  {
    // The enclosing block ends the canvas before the picture is returned.
    kes::Canvas canvas(picture);
    // The stroke is centred on its path: inset by half its width to keep it whole.
    kes::Rect border(kBorderWidth / 2, kBorderWidth / 2, rect.width() - kBorderWidth, rect.height() - kBorderWidth);
    // For 100 x 50 the path starts at (1, 1) and measures 98 x 48, so the 2-wide stroke reaches
    // exactly to the edges.
    canvas.strokeRect(border, color, kBorderWidth);
  }
  return picture;
}

// Sets the longer side to the limit: with limit 50, 200 x 100 becomes 50 x 25 and 100 x 200
// becomes 25 x 50. A size no wider than the limit comes back unchanged.
kes::Size Utility_Graphic::getImageSize(float limit, kes::Size size) {
  if (limit >= size.width || size.width <= 0 || size.height <= 0) return size;
  if (size.width >= size.height) return {limit, size.height * limit / size.width};
  return {size.width * limit / size.height, limit};
}

// Scales both up and down: 200 x 100 at height 50 gives 100 x 50, at height 200 it gives 400 x
// 200.
kes::Size Utility_Graphic::getImageSizeByHeight(float height, kes::Size size) {
  if (size.height <= 0) return size;
  return {size.width * height / size.height, height};
}

std::string Utility_Graphic::getNavBarImageName() { return "navbarbg.png"; }

kes::Image Utility_Graphic::createImageWithColor(const kes::Color& color, const kes::Rect& rect) {
  if (!drawable(rect)) return {};
  return kes::Image::blank(static_cast<int>(rect.width()), static_cast<int>(rect.height()), color);
}

kes::Image Utility_Graphic::getPlaceHodeImageWithRect(const kes::Rect& rect) {
  if (!drawable(rect)) return {};
  kes::Image picture = kes::Image::blank(static_cast<int>(rect.width()), static_cast<int>(rect.height()),
                                         kes::Color(kPlaceholderGrey, kPlaceholderGrey, kPlaceholderGrey));
  kes::Image mark = kes::Image::imageNamed("placehode_default.png");
  // Without the mark's picture file the plain grey picture is still returned.
  if (!mark.isNull()) {
    kes::Canvas canvas(picture);
    kes::Size size = mark.size();
    // Centres the mark. One larger than the rectangle gets a negative start: 100 wide in 60 begins
    // at -20.
    canvas.drawImageAtPoint(mark, {(rect.width() - size.width) / 2, (rect.height() - size.height) / 2});
  }
  return picture;
}
