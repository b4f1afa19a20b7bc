// Scaling and saving pictures. Main thread only (drawing).
#pragma once

#include <string>

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Size.h"
#include "Platform/UIKit/View.h"

class ImageUtility {
 public:
  // The view drawn into a picture of its frame's size.
  static kes::Image captureImagfeFromView(const kes::View& view);
  static kes::Image scaleImage(const kes::Image& image, float toScale);
  static kes::Image reSizeImage(const kes::Image& image, kes::Size toSize);
  // Writes the picture's PNG data atomically; false when that failed.
  static bool saveImageToPngFile(const kes::Image& image, const std::string& savePath);
};
