// The texts of the configuration file's "settings" object (see
// KesServerSettings for where the file lives):
//   {"settings": {"storeReviewLink": "https://...", "aboutRightsLine": "...", ...}}
// Read from the file on each call; a missing file, key or text, or a value
// that is not a text, gives nothing. Thread-safe.
#pragma once

#include <optional>
#include <string>

class KesSettingTexts {
 public:
  static std::optional<std::string> textOfKey(const std::string& key);
};
