// Reads and writes the saved-combination file of a channel,
// Documents/<channel key>"CommonSearchItem", as UTF-8 text. A write replaces
// the whole content in one atomic step, so a reader sees the old or the new
// text, never a mix. A channel key that would not stay a single file name
// inside Documents (a "/" or a NUL in it) is refused.
// A new instance for each use; no state.
#pragma once

#include <optional>
#include <string>

class CommonFileManager {
 public:
  static constexpr const char* kFileName = "CommonSearchItem";

  // writeFile:Name: — true when the file holds the text afterwards.
  bool writeFile(const std::string& text, const std::string& Name);
  // A missing, unreadable or refused file reads as "".
  std::string readFile(const std::string& channelKey);
  // The same for Documents/"CommonSearchItem" without a channel prefix.
  bool writeFile(const std::string& text);
  std::string readFile();

  static std::optional<std::string> filePathOfChannel(const std::string& channelKey);
};
