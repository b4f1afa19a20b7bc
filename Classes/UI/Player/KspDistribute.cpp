/*
 * Sends the given link itself as the address of a request, uncached and with a five-second
 * timeout, and keeps the model of a successful reply for the caller to read.
 */
#include "Classes/UI/Player/KspDistribute.h"

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/UI/Player/KspEntity.h"

void KspDistribute::loadKspData(const std::string& link) {
  // shared_from_this() needs a shared_ptr to own this object already.
  auto request = createBaseRequestWithRequestType(kRequestType, 3, shared_from_this());
  request->requestUrl = link;
  request->needChache = false;
  request->timeoutSeconds = 5.0;
  askInfoWithRequestEntity(request);
}

void KspDistribute::RequestFinish(const ResponseEntity& response) { sendInfoToUI(response); }

void KspDistribute::requestSuccessOperation(const ResponseEntity& response) {
  kspEntity = response.returnModel<KspEntity>();
}
