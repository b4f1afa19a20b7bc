// The saved poster of a title, Documents/ImageSaving/PosterImages/<mediaid>.png,
// which the play-history page shows. The name comes from the server, so an
// id that is empty, ".", "..", or holds "/" or NUL gives no file at all.
#pragma once

#include <optional>
#include <string>

class MediaPosterFile {
 public:
  // The poster file of a media id; nullopt for an unusable id.
  static std::optional<std::string> pathFor(const std::string& mediaid);
  // Fetches the picture into the poster file through "<file>.Tmp", in the
  // background; the outcome is not watched. Nothing without a picture or a usable id.
  static bool save(const std::string& picture, const std::string& mediaid);
};
