/*
 * Registers the upload model and lists its fields for the property visitors.
 */
#include "Classes/DataCenter/UploadFileRequestEntity.h"

KES_REGISTER_ENTITY(UploadFileRequestEntity);

void UploadFileRequestEntity::describe(PropertyVisitor& v) {
  v.scalar("fileType", fileType);
  v.text("filePath", filePath);
  v.bytes("fileData", fileData);
}
