/*
 * Sends the id as a request parameter, keeps the model of a successful reply and passes finished
 * responses on to the delegate.
 */
#include "Classes/Push/PushDistribute.h"

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"

void PushDistribute::requestForPushData(const std::string& msgID) {
  if (msgID.empty()) return;
  // shared_from_this() requires a shared_ptr owner, which the handler's make_shared provides.
  auto request = createBaseRequestWithRequestType(kPushDataType, 3, shared_from_this());
  (*request->requestParams)["msgid"] = msgID;
  request->timeoutSeconds = kTimeoutSeconds;
  askInfoWithRequestEntity(request);
}

void PushDistribute::RequestFinish(const ResponseEntity& response) { sendInfoToUI(response); }

void PushDistribute::requestSuccessOperation(const ResponseEntity& response) {
  if (auto data = response.returnModel<PushDataEntity>()) pushDataEntity = data;
}
