/*
 * Registers a service by name, sends the upgrade request without two of its parameters, and turns
 * a JSON object reply into a model before handing the response back.
 */
#include "Classes/UI/Setting/UpgradeService.h"

#include "Classes/DataCenter/DataCenterRequestEntity.h"
#include "Classes/DataCenter/EntityBase.h"
#include "Classes/DataCenter/RequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Platform/Foundation/JsonValue.h"

namespace {
// The comma expression makes the registration run while this constant is initialised; its value is
// not used.
[[maybe_unused]] const bool kRegistered = (NetWorkServiceBase::registerServiceClass(
                                               "UpgradeService", [] { return std::make_shared<UpgradeService>(); }),
                                           true);
}  // namespace

std::string UpgradeService::getInfoEntityFromNetWithRequest(const DataCenterRequestEntity& request) {
  if (request.requestUrl.empty()) return "";
  auto transfer = makeRequestEntity(request);
  transfer->requestParamDic.erase("cli");
  transfer->requestParamDic.erase("ver");
  transfer->needCache = false;
  return sendRequest(transfer);
}

void UpgradeService::NetworkReturn(const std::shared_ptr<RequestEntity>& request) {
  ResponseEntity& response = *request->responseEntity;
  // A nonzero state, a rejected status or text that is not an object sets no model here, yet the
  // request still gets its response below.
  if (response.requestState == 0 && !rejectErrorStatus(*request)) {
    auto parsed = kes::JsonValue::parse(request->responseString);
    if (parsed && parsed->is_object()) {
      request->returnStruct = std::move(*parsed);
      if (auto model = createEntityByRequestEntity(*request)) response.returnObj = model;
    }
  }
  response.requestDesc = ResponseEntity::kFromNet;
  request->requestReturn(response);
}
