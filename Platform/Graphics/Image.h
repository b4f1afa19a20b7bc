// Pictures: package pictures by name, pictures decoded from bytes (PNG, JPEG,
// GIF and WebP through libpng, libjpeg, giflib and libwebp; an animated GIF
// gives its first frame), blank pictures to draw into, stretchable caps,
// crops, scaling and PNG writing. Pixels are 32-bit premultiplied ARGB at
// scale 1 (a point is a pixel).
// An Image is a cheap handle with value behaviour: copies share pixels until
// a Canvas draws into one of them (the canvas then takes a private copy), and
// a copy made while a canvas still draws into the original is a snapshot of
// the pixels so far. Decoding is safe on any thread; a given Image is used by
// one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/EdgeInsets.h"
#include "Platform/Graphics/Rect.h"

struct _cairo_surface;

namespace kes {

class Image {
 public:
  Image() = default;   // the null picture
  Image(const Image& other);
  Image& operator=(const Image& other);
  Image(Image&&) noexcept = default;
  Image& operator=(Image&&) noexcept = default;
  // "name" or "name.png" (also "name.jpg") below the package resources; null when missing.
  static Image imageNamed(const std::string& name);
  static Image imageWithContentsOfFile(const std::string& path);
  // Null for bytes that are not a picture we decode (an animated WebP
  // included), or for a picture (or a GIF frame) larger than kMaxPixels or
  // 65535 on a side: a server cannot make us allocate without bound.
  static Image imageWithData(const std::string& bytes);
  static Image blank(int width, int height, Color fill = Color::clearColor());

  static constexpr int64_t kMaxPixels = 8192LL * 8192LL;

  bool isNull() const { return !surface_; }
  explicit operator bool() const { return !isNull(); }
  Size size() const;   // in points
  int pixelWidth() const;
  int pixelHeight() const;
  double scale() const { return 1.0; }

  // Caps: the stretchable picture keeps its left/top caps and as much of the
  // right/bottom as a 1-pixel middle leaves (rightCap = width - left - 1).
  Image stretchableImageWithLeftCapWidth(int leftCapWidth, int topCapHeight) const;
  Image resizableImageWithCapInsets(const EdgeInsets& caps) const;
  const EdgeInsets& capInsets() const { return caps_; }
  bool hasCaps() const { return hasCaps_; }
  int leftCapWidth() const { return static_cast<int>(caps_.left); }
  int topCapHeight() const { return static_cast<int>(caps_.top); }

  Image cropped(const Rect& rect) const;      // clipped to the picture; null when empty
  Image scaledToSize(Size size) const;        // redrawn at that size

  std::string pngData() const;                // empty on failure
  bool writePng(const std::string& path) const;

  Color pixelAt(int x, int y) const;          // un-premultiplied; clear outside
  bool sharesPixelsWith(const Image& other) const { return surface_ == other.surface_; }

  // For Canvas and the hosts: the Cairo image surface, and taking one over
  // (the Image then owns the reference it is given).
  _cairo_surface* surface() const { return surface_.get(); }
  static Image adoptSurface(_cairo_surface* surface);
  void makePixelsUnique();

 private:
  friend class Canvas;
  // Canvases count themselves on the pixels they draw into, so that a copy
  // made meanwhile knows to take its own.
  static void addDrawer(_cairo_surface* surface, int delta);
  static bool hasDrawer(_cairo_surface* surface);

  std::shared_ptr<_cairo_surface> surface_;
  EdgeInsets caps_;
  bool hasCaps_ = false;
};

}  // namespace kes
