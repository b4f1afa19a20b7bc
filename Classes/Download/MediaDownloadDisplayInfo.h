// A snapshot of one download task for the download page, made fresh on every poll.
#pragma once

#include <string>

struct MediaDownloadDisplayInfo {
  std::string hashID;
  std::string mediaID;
  std::string mediaName;
  std::string mediaType;
  std::string imageURL;
  std::string speedDiscription;
  int downloadState = 0;
  double mediaSize = 0;            // MB
  double downloadedSize = 0;       // bytes
  double downloadedPercents = 0;   // 0 to 1
};
