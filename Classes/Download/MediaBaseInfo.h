// What the detail page hands to DownloadManager::addATask: one episode to
// download. hashId is required; downloadURL is the HLS playlist address;
// mediaSize is in MB.
#pragma once

#include <string>

struct MediaBaseInfo {
  std::string mediaId;
  std::string mediaName;
  std::string hashId;
  std::string downloadURL;
  std::string mediaType;
  std::string taskId;
  std::string imageURL;
  float mediaSize = 0;
};
