/*
 * Draws views and pictures into new blank images and writes images out as PNG. scaleImage only
 * works out a size and leaves the drawing to reSizeImage.
 */
#include "Classes/Utility/ImageUtility.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Graphics/Canvas.h"

kes::Image ImageUtility::captureImagfeFromView(const kes::View& view) {
  kes::Size size = view.frame().size;
  int width = static_cast<int>(size.width);
  int height = static_cast<int>(size.height);
  if (width <= 0 || height <= 0) return {};
  kes::Image picture = kes::Image::blank(width, height);
  {
    // The inner block ends the canvas before the picture is returned.
    kes::Canvas canvas(picture);
    view.renderInCanvas(canvas);
  }
  return picture;
}

kes::Image ImageUtility::scaleImage(const kes::Image& image, float toScale) {
  kes::Size size = image.size();
  // Fractions are cut off later: 101 x 50 at 0.5 asks for 50.5 x 25 and gets a 50 x 25 image.
  return reSizeImage(image, kes::Size(size.width * toScale, size.height * toScale));
}

kes::Image ImageUtility::reSizeImage(const kes::Image& image, kes::Size toSize) {
  int width = static_cast<int>(toSize.width);
  int height = static_cast<int>(toSize.height);
  if (image.isNull() || width <= 0 || height <= 0) return {};
  kes::Image resized = kes::Image::blank(width, height);
  {
    kes::Canvas canvas(resized);
    canvas.drawImage(image, kes::Rect(0, 0, toSize.width, toSize.height));
  }
  return resized;
}

bool ImageUtility::saveImageToPngFile(const kes::Image& image, const std::string& savePath) {
  if (image.isNull()) return false;
  std::string png = image.pngData();
  // When encoding yields no bytes, a file already at savePath is left untouched.
  return !png.empty() && kes::FileManager::writeFileAtomically(savePath, png);
}
