// The photo album of this machine: the user's pictures folder (XDG_PICTURES_DIR
// of user-dirs.dirs, else ~/Pictures). Saving writes the picture as a PNG
// under a name of its own ("Kestrova_yyyyMMdd_HHmmss.png", with "_2", "_3", …
// when taken) and never replaces a file. The completion gets no error, or the
// reason, on a later turn of the main loop. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Platform/Graphics/Image.h"

namespace kes {

class PhotoAlbum {
 public:
  using Completion = std::function<void(const std::optional<std::string>& error)>;

  static void writeImageToSavedPhotosAlbum(const Image& image, Completion completion);
  static std::string picturesFolder();

 private:
  static std::optional<std::string> save(const Image& image);
};

}  // namespace kes
