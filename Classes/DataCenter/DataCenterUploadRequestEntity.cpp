/*
 * Adds the caller's upload file, which the base constructor does not copy, to the record.
 */
#include "Classes/DataCenter/DataCenterUploadRequestEntity.h"

#include "Classes/DataCenter/UploadFileRequestEntity.h"

DataCenterUploadRequestEntity::DataCenterUploadRequestEntity(const BaseRequestEntity& request)
    : DataCenterRequestEntity(request), uploadFileEntity(request.uploadfileInfo) {}
