// What the detail page hands the download manager to add an episode.
#pragma once

#include <string>

struct MediaBaseInfo {
  std::string mediaId;
  std::string mediaName;
  std::string hashId;        // required; the task folder's name
  std::string downloadURL;   // the playlist address; its last component ends in ".m3u8"
  std::string mediaType;     // channel key
  std::string taskId;        // episode name
  std::string imageURL;
  double mediaSize = 0;      // MB
};
