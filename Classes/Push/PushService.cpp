/*
 * Sends a push request and turns its reply into a model. The outgoing half builds the transfer and
 * switches caching off. The returning half checks the envelope, lets modelSource() choose the part
 * of the reply to use, creates the entity from it and reports back in success and failure alike.
 */
#include "Classes/Push/PushService.h"

#include "Classes/DataCenter/DataCenterRequestEntity.h"
#include "Classes/DataCenter/EntityBase.h"
#include "Classes/DataCenter/RequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Platform/Foundation/JsonValue.h"

namespace {
[[maybe_unused]] const bool kRegistered = (NetWorkServiceBase::registerServiceClass(
                                               "PushService", [] { return std::make_shared<PushService>(); }),
                                           true);
}  // namespace

std::string PushService::getInfoEntityFromNetWithRequest(const DataCenterRequestEntity& request) {
  // Nothing is sent without an address; the empty text is returned in place of a request's result.
  if (request.requestUrl.empty()) return "";
  auto transfer = makeRequestEntity(request);
  transfer->needCache = false;
  return sendRequest(transfer);
}

void PushService::NetworkReturn(const std::shared_ptr<RequestEntity>& request) {
  ResponseEntity& response = *request->responseEntity;
  if (response.requestState == 0) readEnvelope(*request);   // fails a reply that is not "succ"
  // Tested again because readEnvelope() can turn a delivered reply into a failed one, which must
  // not produce a model.
  if (response.requestState == 0) {
    auto reply = kes::JsonValue::parse(request->responseString);
    // Must be set before createEntityByRequestEntity(), which gets only the request; text that
    // does not parse counts as an empty object.
    request->returnStruct = modelSource(reply ? *reply : kes::Json::object());
    if (auto model = createEntityByRequestEntity(*request)) response.returnObj = model;
  }
  response.requestDesc = ResponseEntity::kFromNet;
  request->requestReturn(response);
}
