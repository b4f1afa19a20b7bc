// Copies of a picture redrawn at the sizes it is shown at, so that a picture
// drawn every frame at the same size is scaled once. The copies are kept
// with the picture's own pixels (Cairo user data on its surface) and go with
// them; a writer drops them first (Image::makePixelsUnique). A picture keeps
// up to kSizesPerPicture sizes (a card background is shown at many) and
// kBytesPerPicture of copies, the least recently drawn dropped first. Any
// thread: one lock guards every picture's copies.
#pragma once

#include "Platform/Graphics/EdgeInsets.h"

struct _cairo_surface;

namespace kes {

class ScaledImageCache {
 public:
  static constexpr int kSizesPerPicture = 16;
  static constexpr long kBytesPerPicture = 16L << 20;

  struct Key {
    int width;
    int height;
    bool hasCaps;
    EdgeInsets caps;
  };

  // A new reference to the kept copy, or nullptr.
  static _cairo_surface* find(_cairo_surface* source, const Key& key);
  // Whether the picture has copies at other sizes than the key's.
  static bool hasOtherSizes(_cairo_surface* source, const Key& key);
  // Keeps a reference to the copy.
  static void keep(_cairo_surface* source, const Key& key, _cairo_surface* copy);
  static void forget(_cairo_surface* source);
};

}  // namespace kes
