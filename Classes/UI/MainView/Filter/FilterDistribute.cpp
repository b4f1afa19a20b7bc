/*
 * Sends one filter-menu request and passes the outcome to the reload delegate. Set channelKey
 * after construction, which clears it, and before requestFilterMenuWith. It is read again when the
 * reply comes, so it must not change in between.
 */
#include "Classes/UI/MainView/Filter/FilterDistribute.h"

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Classes/UI/MainView/Filter/FilterDisToUIDelegateEntity.h"
#include "Classes/UI/MainView/Filter/KesFilterResponseDataEntity.h"
#include "Platform/Foundation/Log.h"

FilterDistribute::FilterDistribute() {
  // No one else need hold the distributor, so it has to stay alive until RequestFinish has run.
  keepAliveUntilDelivered = true;
  filterDistributeInitItem();
}

void FilterDistribute::filterDistributeInitItem() {
  kesFilterResponseDataEntity.reset();
  channelKey.clear();
}

void FilterDistribute::requestFilterMenuWith(int sourceType) {
  auto request = createBaseRequestWithRequestType(kRequestType, sourceType, shared_from_this());
  request->cacheExpireInterval = kCacheExpireInterval;
  // An empty key is logged, and the request then carries no "type" parameter.
  if (!channelKey.empty()) {
    kes::Log::format("channelKey is %s", channelKey.c_str());
    (*request->requestParams)["type"] = channelKey;
  } else {
    KES_LOG_ERROR();
  }
  askInfoWithRequestEntity(request);
}

void FilterDistribute::RequestFinish(const ResponseEntity& response) {
  // The request is over, so its entry goes before the delegate is called.
  requestIDDir.erase(response.requestType);
  kesFilterResponseDataEntity = response.returnModel<KesFilterResponseDataEntity>();
  if (kesFilterResponseDataEntity) {
    kes::Log::format("sort is %s", kesFilterResponseDataEntity->sort.dump().c_str());
    kes::Log::format("content has %zu types", kesFilterResponseDataEntity->content.size());
  }
  auto entity = std::make_shared<FilterDisToUIDelegateEntity>();
  entity->dataType = static_cast<int>(kRequestType);
  entity->returnType = 0;
  entity->kesFilterResponseDataEntity = kesFilterResponseDataEntity;
  entity->channelKey = channelKey;
  // True only if all four hold: no model, a cache-only ask, no error, and an answer marked as
  // local.
  entity->nothingCached = !kesFilterResponseDataEntity && response.sourceType == 1 && !response.error &&
                          response.requestDesc == ResponseEntity::kFromLocal;
  // The delegate is held weakly; if it is gone, the result is dropped.
  if (auto delegate = reloadDelegate.lock()) delegate->ReloadDataWithType(entity);
}
