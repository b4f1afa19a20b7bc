/*
 * Packs the problem text, contact and app version into a feedback request and hands the reply
 * straight on to the page. The distributor must be owned by a shared_ptr, since it passes itself
 * to the request through shared_from_this().
 */
#include "Classes/UI/Setting/FeedBackDistribute.h"

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/Utility/AppInfomation.h"

std::optional<std::string> FeedBackDistribute::requestFeedBackResultWithKey(const std::string& key,
                                                                            const std::string& con,
                                                                            const std::string& type) {
  auto request = createBaseRequestWithRequestType(kRequestType, 3, shared_from_this());
  request->requestMethod = 0;
  // A reference, so the assignments below land in the request itself and not in a copy.
  kes::Json& params = *request->requestParams;
  params["cli"] = "ipad";
  params["type"] = "1";
  params["askDescription"] = key;
  params["contact-type"] = type;
  params["contact-value"] = con;
  params["ver"] = AppInfomation::getAppVersion();
  auto requestID = askInfoWithRequestEntity(request);
  // An empty id counts as not sent, like a missing one, which leaves the caller a single test.
  if (!requestID || requestID->empty()) return std::nullopt;
  return requestID;
}

void FeedBackDistribute::RequestFinish(const ResponseEntity& response) { sendInfoToUI(response); }
