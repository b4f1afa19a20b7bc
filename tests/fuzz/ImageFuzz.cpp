// The picture decoders the client runs on bytes from servers (PNG, JPEG, GIF
// and WebP through Image). Properties: a decoded picture has a size inside
// the pixel limits; its pixels can be read at every corner; a small one
// written as PNG decodes again to the same size.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/Graphics/Image.h"
#include "tests/fuzz/FuzzCheck.h"

using kes::Image;
using kes::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const Image picture = Image::imageWithData(std::string(reinterpret_cast<const char*>(bytes), size));
  if (picture.isNull()) return 0;
  const int64_t width = picture.pixelWidth();
  const int64_t height = picture.pixelHeight();
  check(width > 0 && height > 0, "a decoded picture has pixels");
  check(width <= 65535 && height <= 65535 && width * height <= Image::kMaxPixels, "inside the pixel limits");
  check(picture.size().width == static_cast<double>(width), "a point is a pixel");
  for (int x : {0, static_cast<int>(width) - 1})
    for (int y : {0, static_cast<int>(height) - 1}) picture.pixelAt(x, y);
  check(picture.pixelAt(-1, 0).alpha == 0 && picture.pixelAt(0, static_cast<int>(height)).alpha == 0,
        "outside the picture is clear");
  if (width * height <= 256 * 256) {
    const Image again = Image::imageWithData(picture.pngData());
    check(!again.isNull() && again.pixelWidth() == width && again.pixelHeight() == height,
          "a picture written as PNG reads back at its size");
  }
  return 0;
}
