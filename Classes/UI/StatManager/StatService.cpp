/*
 * Sends its requests uncached and turns the raw reply text into the object the receiver reads,
 * picked by request type. A failed request skips that step and is handed back with its state and
 * no reply set here. The class registers a factory under its own name during static
 * initialisation, before any request can ask for it by that name.
 */
#include "Classes/UI/StatManager/StatService.h"

#include <algorithm>

#include "Classes/DataCenter/DataCenterRequestEntity.h"
#include "Classes/DataCenter/RequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Platform/Foundation/JsonValue.h"

namespace {
[[maybe_unused]] const bool kRegistered = (NetWorkServiceBase::registerServiceClass(
                                               "StatService", [] { return std::make_shared<StatService>(); }),
                                           true);

constexpr int kPermissionType = 23;
}  // namespace

std::string StatService::withoutSpaces(const std::string& text) {
  std::string out = text;
  out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
  return out;
}

std::string StatService::getInfoEntityFromNetWithRequest(const DataCenterRequestEntity& request) {
  if (request.requestUrl.empty()) return "";
  auto transfer = makeRequestEntity(request);
  transfer->needCache = false;
  return sendRequest(transfer);
}

void StatService::NetworkReturn(const std::shared_ptr<RequestEntity>& request) {
  ResponseEntity& response = *request->responseEntity;
  if (response.requestState == 0) {
    if (response.requestType == kPermissionType) {
      // Starts as null, so a body that does not parse or has no "flag" still produces a reply of
      // the expected type.
      kes::Json flag;
      auto parsed = kes::JsonValue::parse(request->responseString);
      if (parsed && parsed->is_object()) {
        if (const kes::Json* member = kes::JsonValue::find(*parsed, "flag")) flag = *member;
      }
      response.returnObj = flag;
    } else {
      // " 1 " becomes "1", which lets the receiver compare the text exactly.
      response.returnObj = withoutSpaces(request->responseString);
    }
  }
  response.requestDesc = ResponseEntity::kFromNet;
  request->requestReturn(response);
}
