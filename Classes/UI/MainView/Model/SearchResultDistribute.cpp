#include "Classes/UI/MainView/Model/SearchResultDistribute.h"

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/UI/MainView/Model/SearchResultsEntity.h"

void SearchResultDistribute::requestSearchResultWithKey(const std::optional<std::string>& key, int page, int pagesize,
                                                        const std::string& type) {
  if (!key || page < 0 || pagesize < 1) return;
  auto request = createBaseRequestWithRequestType(kRequestType, 3, shared_from_this());
  request->assistantObj = page;
  request->timeoutSeconds = 10.0;
  kes::Json& params = *request->requestParams;
  params["key"] = *key;
  params["page"] = page;
  params["pagesize"] = pagesize;
  params["type"] = type;
  askInfoWithRequestEntity(request);
}

void SearchResultDistribute::releaseData() {
  searchResultEntity.reset();
  keyPgae.reset();
}

void SearchResultDistribute::RequestFinish(const ResponseEntity& response) { sendInfoToUI(response); }

void SearchResultDistribute::requestSuccessOperation(const ResponseEntity& response) {
  searchResultEntity = response.returnModel<SearchResultsEntity>();
  if (!searchResultEntity) return;
  if (const int* page = std::any_cast<int>(&response.assistantObj)) keyPgae = std::to_string(*page);
}
