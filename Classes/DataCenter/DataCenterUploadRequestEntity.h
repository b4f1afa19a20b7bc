// A data-center record that carries the caller's upload file.
#pragma once

#include <memory>

#include "Classes/DataCenter/DataCenterRequestEntity.h"

class UploadFileRequestEntity;

class DataCenterUploadRequestEntity : public DataCenterRequestEntity {
 public:
  explicit DataCenterUploadRequestEntity(const BaseRequestEntity& request);

  std::shared_ptr<UploadFileRequestEntity> uploadFileEntity;
};
