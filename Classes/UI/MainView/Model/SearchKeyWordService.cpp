#include "Classes/UI/MainView/Model/SearchKeyWordService.h"

#include "Classes/DataCenter/RequestEntity.h"
#include "Platform/Foundation/JsonValue.h"

namespace {
[[maybe_unused]] const bool kRegistered = (NetWorkServiceBase::registerServiceClass(
                                               "SearchKeyWordService", [] { return std::make_shared<SearchKeyWordService>(); }),
                                           true);
}  // namespace

std::shared_ptr<SearchKeyWordService> SearchKeyWordService::defaultService() {
  static auto* shared = new std::shared_ptr<SearchKeyWordService>(std::make_shared<SearchKeyWordService>());
  return *shared;
}

void SearchKeyWordService::NetworkReturn(const std::shared_ptr<RequestEntity>& request) {
  ResponseEntity& response = *request->responseEntity;
  if (response.requestState == 0) {
    auto parsed = kes::JsonValue::parse(request->responseString);
    const kes::Json* status = parsed ? kes::JsonValue::find(*parsed, "return") : nullptr;
    if (status && status->is_string() && *status == kSuccessReturn) {
      if (const kes::Json* data = kes::JsonValue::find(*parsed, "data")) response.returnObj = *data;
    }
  }
  request->requestReturn(response);
}
