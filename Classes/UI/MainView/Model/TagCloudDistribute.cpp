/*
 * Sends the hot-keyword request with a random parameter and hands itself over as a shared pointer,
 * so a shared_ptr must own it. A successful reply fills tagCloudEntity, and RequestFinish passes
 * the response on to the UI.
 */
#include "Classes/UI/MainView/Model/TagCloudDistribute.h"

#include <cstdlib>

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/UI/MainView/Model/TagCloudEntity.h"

void TagCloudDistribute::requestHotTips() {
  auto request = createBaseRequestWithRequestType(kRequestType, 3, shared_from_this());
  (*request->requestParams)["rand"] = ::random();
  askInfoWithRequestEntity(request);
}

void TagCloudDistribute::RequestFinish(const ResponseEntity& response) { sendInfoToUI(response); }

void TagCloudDistribute::requestSuccessOperation(const ResponseEntity& response) {
  tagCloudEntity = response.returnModel<TagCloudEntity>();
}
