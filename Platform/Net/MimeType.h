// The content type the file server announces for a file, from the file's
// extension (case ignored). Pure; any thread.
#pragma once

#include <string>
#include <string_view>

namespace kes {

class MimeType {
 public:
  // "application/octet-stream" for an unknown or missing extension.
  static std::string forPath(std::string_view path);
};

}  // namespace kes
