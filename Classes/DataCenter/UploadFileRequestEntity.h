// The one file of an upload: a JPEG picture (fileType 1, sent as "pic") or any
// other file (sent as "file"), from a path or, without a usable path, from
// bytes sent as "tmp.zip".
#pragma once

#include <string>

#include "Classes/DataCenter/EntityBase.h"

class UploadFileRequestEntity : public EntityBase {
 public:
  int fileType = 0;
  std::string filePath;
  std::string fileData;   // bytes

  void describe(PropertyVisitor& v) override;
};
