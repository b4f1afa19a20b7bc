/*
 * Sends a keyword to the server and keeps the tips of the reply in keyWordEntity, while
 * RequestFinish() passes the response on to the UI.
 */
#include "Classes/UI/MainView/Model/SearchKeyWordDistribute.h"

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/UI/MainView/Model/SearchKeyWordEntity.h"

void SearchKeyWordDistribute::requestSearchTipWithKey(const std::optional<std::string>& key, const std::string& size) {
  // Only a missing key stops here; an empty text is still sent.
  if (!key) return;
  auto request = createBaseRequestWithRequestType(kRequestType, 3, shared_from_this());
  kes::Json& params = *request->requestParams;
  params["key"] = *key;
  params["size"] = size;
  askInfoWithRequestEntity(request);
}

void SearchKeyWordDistribute::RequestFinish(const ResponseEntity& response) { sendInfoToUI(response); }

void SearchKeyWordDistribute::requestSuccessOperation(const ResponseEntity& response) {
  // Replaces the earlier tips, even when the response yields no model.
  keyWordEntity = response.returnModel<SearchKeyWordEntity>();
}
