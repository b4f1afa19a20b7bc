/*
 * Builds the permission query and the upload request, and sorts the answers by request type. Both
 * requests are made with shared_from_this, so the object must already be owned by a shared_ptr
 * before either is sent.
 */
#include "Classes/UI/StatManager/StatDistribute.h"

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/DataCenter/UploadFileRequestEntity.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/Foundation/JsonValue.h"

void StatDistribute::getInfoIsAllowUpload() {
  auto request = createBaseRequestWithRequestType(kPermissionType, 3, shared_from_this());
  (*request->requestParams)["mac"] = kes::DeviceInfo::macAddress().value_or("");
  request->timeoutSeconds = kTimeoutSeconds;
  askInfoWithRequestEntity(request);
}

void StatDistribute::uploadStatFile(const std::string& path) {
  auto request = createBaseRequestWithRequestType(kUploadType, 3, shared_from_this());
  request->requestMethod = 0;
  request->timeoutSeconds = kTimeoutSeconds;
  request->uploadfileInfo = std::make_shared<UploadFileRequestEntity>();
  request->uploadfileInfo->filePath = path;
  // The path travels with the request, so its answer can name the archive it belongs to.
  request->assistantObj = path;
  askInfoWithRequestEntity(request);
}

bool StatDistribute::flagAllows(const ResponseEntity& response) {
  if (response.requestState != 0) return false;
  // The pointer form of any_cast gives null on another type instead of throwing, so a missing or
  // odd reply counts as a refusal.
  const auto* flag = std::any_cast<kes::Json>(&response.returnObj);
  return flag && flag->is_string() && *flag == "1";
}

void StatDistribute::RequestFinish(const ResponseEntity& response) {
  if (response.requestType == static_cast<int>(kPermissionType)) {
    // Set before the delegate is told, so the delegate can already read the new value.
    isAllowUpload = flagAllows(response);
    sendInfoToUI(response);
    return;
  }
  DistributeBase::RequestFinish(response);   // forgets the request
  if (response.requestType != static_cast<int>(kUploadType)) return;
  const auto* path = std::any_cast<std::string>(&response.assistantObj);
  const auto* answer = std::any_cast<std::string>(&response.returnObj);
  // A failed request is still reported, with stored as false.
  bool stored = response.requestState == 0 && answer && *answer == "1";
  if (path && uploadAnswered) uploadAnswered(*path, stored);
}
