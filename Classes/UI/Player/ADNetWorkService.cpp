/*
 * Reads an ad reply as one bare JSON object and hands it on as the request's result. An error
 * status ends the work first; text that is no object, or an empty one, marks the response failed
 * with a fallback error.
 */
#include "Classes/UI/Player/ADNetWorkService.h"

#include "Classes/DataCenter/RequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Platform/Foundation/JsonValue.h"

namespace {
// The comma expression yields true, so registration runs while this constant is initialised.
[[maybe_unused]] const bool kRegistered = (NetWorkServiceBase::registerServiceClass(
                                               "ADNetWorkService", [] { return std::make_shared<ADNetWorkService>(); }),
                                           true);
}  // namespace

void ADNetWorkService::readEnvelope(RequestEntity& request) {
  if (rejectErrorStatus(request)) return;
  auto parsed = kes::JsonValue::parse(request.responseString);
  if (parsed && parsed->is_object() && !parsed->empty()) {
    request.returnStruct = std::move(*parsed);
    return;
  }
  request.responseEntity->requestState = 1;
  request.responseEntity->error = envelopeError(kFallbackErrorDomain);
}
