// What one card of the play-history page shows: the display name, the
// poster file name, when the play started and where it stopped.
#pragma once

#include <optional>
#include <string>

struct PlayHistoryDispInfo {
  std::string mediaName;
  std::optional<std::string> imageName;   // "<media id>.png"; none without a media id
  std::string startPlayTime;               // "yyyy-MM-dd HH:mm:ss"
  int lastEndPosition = 0;                 // seconds
  int tag = 0;                             // place in the list, 0 first
};
