// One material file for the fetcher to download.
#pragma once

#include <string>

class FileDownloadingEntity {
 public:
  std::string fileName;
  std::string urlString;
  std::string savingPath;
  std::string checkSum;
  bool needMD5CheckSum = false;
};
