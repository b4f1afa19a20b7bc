/*
 * Runs the ad pipeline as a chain of requests: the version map gives the configuration address,
 * the configuration gives the material list address, and the list goes to AdMaterialManager for
 * download. RequestFinish steers each reply to the method that stores it and starts the next step.
 * A failed map or configuration is asked for once more from the cache. Deliveries stand outside
 * the chain: the player asks for one, and its weakly held delegate gets the answer.
 */
#include "Classes/UI/Player/AdDataDistribute.h"

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/UI/Player/ADMaterialListsEntity.h"
#include "Classes/UI/Player/ADPublishEntity.h"
#include "Classes/UI/Player/ADRedirectConfigEntity.h"
#include "Classes/UI/Player/ADVersionMapEntity.h"
#include "Classes/UI/Player/AdMaterialManager.h"
#include "Classes/UI/Player/DeliverDataRequestDelegate.h"
#include "Classes/UI/Player/RedirectConfigPlayEntity.h"
#include "Classes/Utility/AppInfomation.h"
#include "Classes/Utility/Utility_UrlString.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Net/HttpError.h"

namespace {

enum State : int { Done = 0, Failed = 1, Cancelled = 2 };
enum Source : int { CacheOnly = 1, FreshCacheElseNet = 2, Network = 3 };

}  // namespace

AdDataDistribute& AdDataDistribute::sharedInstance() { return *sharedPointer(); }

std::shared_ptr<AdDataDistribute> AdDataDistribute::sharedPointer() {
  // The pointer is made on first use and never deleted, so the instance is not destroyed at
  // program exit while other static objects may still use it.
  static auto* instance = new std::shared_ptr<AdDataDistribute>(new AdDataDistribute());
  return *instance;
}

// Requests take their owner as a shared pointer; shared_from_this gives a base type, hence the
// cast.
std::shared_ptr<AdDataDistribute> AdDataDistribute::self() {
  return std::static_pointer_cast<AdDataDistribute>(shared_from_this());
}

// The parts are joined with "&", so matsUrl must already hold a query: one ending in "?a=1" goes
// on as "?a=1&client=ipad&ver=" and the version.
std::string AdDataDistribute::materialListUrl(const std::string& matsUrl) {
  return matsUrl + "&client=ipad&ver=" + AppInfomation::getAppVersion() + "&ext=" + Utility_UrlString::tesvarExtString();
}

// Starts the chain at the version map; the later steps follow from the replies. With useFreshCache
// false the map is asked for from the network.
void AdDataDistribute::loadAdStratagy(bool useFreshCache) {
  KES_LOG_TRACE();
  ++loadCount_;
  lastUsedCache_ = useFreshCache;
  requestVersionMap(useFreshCache ? FreshCacheElseNet : Network);
}

void AdDataDistribute::requestVersionMap(int sourceType) {
  auto request = createBaseRequestWithRequestType(kVersionMap, sourceType, self());
  request->cacheExpireInterval = float(kLongCacheSeconds);
  askInfoWithRequestEntity(request);
}

void AdDataDistribute::requestRedirectConfig(const std::string& url, int sourceType) {
  auto request = createBaseRequestWithRequestType(kRedirectConfig, sourceType, self());
  request->requestUrl = url;
  request->cacheExpireInterval = float(kLongCacheSeconds);
  askInfoWithRequestEntity(request);
}

// Needs redirectConfigEntity to be set; redirectConfigFinished stores it before it calls here.
void AdDataDistribute::requestMaterialLists() {
  auto request = createBaseRequestWithRequestType(kMaterialLists, FreshCacheElseNet, self());
  request->requestUrl = materialListUrl(redirectConfigEntity->mats_url);
  request->cacheExpireInterval = float(kMaterialListCacheSeconds);
  askInfoWithRequestEntity(request);
}

void AdDataDistribute::RequestFinish(const ResponseEntity& response) {
  DistributeBase::RequestFinish(response);
  switch (response.requestType) {
    case kVersionMap: versionMapFinished(response); break;
    case kRedirectConfig: redirectConfigFinished(response); break;
    case kMaterialLists: materialListsFinished(response); break;
    case kDeliver: deliverFinished(response); break;
    default: kes::Log::line("AD Request Type Exception!"); break;
  }
}

// Uses the last map received, so a failed configuration request can find its address again without
// a new map.
std::optional<std::string> AdDataDistribute::configUrlOfStoredMap() const {
  if (!adVersionMapEntity) return std::nullopt;
  return adVersionMapEntity->configUrlForVersion(AppInfomation::getAppVersion());
}

void AdDataDistribute::versionMapFinished(const ResponseEntity& response) {
  if (response.requestState == Done) {
    auto map = response.returnModel<ADVersionMapEntity>();
    if (!map) return;
    adVersionMapEntity = map;
    // A map answered with source 1 asks for its configuration from the cache too; one with source
    // 2 or 3 asks the network. Without an address the chain ends here.
    if (auto url = configUrlOfStoredMap()) requestRedirectConfig(*url, response.sourceType == CacheOnly ? CacheOnly : Network);
    return;
  }
  // One fallback per failure, and never from a cache answer: the chain cannot loop.
  if (response.requestState == Failed && response.sourceType != CacheOnly) requestVersionMap(CacheOnly);
}

void AdDataDistribute::redirectConfigFinished(const ResponseEntity& response) {
  if (response.requestState == Done) {
    auto config = response.returnModel<ADRedirectConfigEntity>();
    if (!config) return;
    redirectConfigEntity = config;
    // The configuration is stored even when it names no material list; then the play settings work
    // and no download starts.
    if (!config->mats_url.empty()) requestMaterialLists();
    return;
  }
  // The same rule as for the map: only a failed request that was not itself a cache request gets a
  // second try. A cancelled one has state 2 and gets none.
  if (response.requestState == Failed && response.sourceType != CacheOnly) {
    if (auto url = configUrlOfStoredMap()) requestRedirectConfig(*url, CacheOnly);
  }
}

void AdDataDistribute::materialListsFinished(const ResponseEntity& response) {
  // Without a new list the one held before stays, and no downloads are started.
  if (response.requestState != Done) return;
  auto list = response.returnModel<ADMaterialListsEntity>();
  if (!list) return;
  materialListsEntity = list;
  AdMaterialManager::sharedInstance().downloadAdMaterials(list->materials());
}

// Built anew from the latest configuration at each call, so a result taken earlier does not follow
// a later load. It is nullptr until a configuration has arrived.
std::shared_ptr<RedirectConfigPlayEntity> AdDataDistribute::redirectConfigPlayInfo() {
  if (!redirectConfigEntity) return nullptr;
  return RedirectConfigPlayEntity::fromConfig(*redirectConfigEntity);
}

void AdDataDistribute::downloadDeliverData(int kind, const std::string& mediaId) {
  if (kind != DeliverFromNetwork && kind != DeliverFromDownload) return;
  auto request = createBaseRequestWithRequestType(kDeliver, Network, self());
  // The configuration holds one address per kind. Without a configuration the request keeps the
  // address it was created with.
  if (redirectConfigEntity)
    request->requestUrl = kind == DeliverFromNetwork ? redirectConfigEntity->buffer_fp_url : redirectConfigEntity->local_fp_url;
  request->requestParams = std::make_shared<kes::Json>(kes::Json{{"mid", mediaId}});
  // The delivery is asked for from the network and is not to be cached, unlike the chain's
  // requests, which set a cache time.
  request->needChache = false;
  request->timeoutSeconds = kDeliverTimeoutSeconds;
  askInfoWithRequestEntity(request);
}

void AdDataDistribute::cancelDownDeleverData() { cancelRequest(kDeliver); }

// Tells the player how its delivery request ended. A failure, or a done reply without a model,
// arrives as nullptr, so the player need not wait for an advert that is not coming; a plain cancel
// is not reported.
void AdDataDistribute::deliverFinished(const ResponseEntity& response) {
  auto delegate = playerAdDeliverDelegate_.lock();
  // Tested before the cancelled state, so a request that ran out of time is reported even if its
  // state says cancelled. The match is on the error's text, so that text must stay the one
  // timedOutText gives.
  if (response.error && response.error->description == kes::HttpError::timedOutText()) {
    if (delegate) delegate->didDeliverDataRequestFinished(nullptr);
    return;
  }
  if (response.requestState == Cancelled) return;
  std::shared_ptr<ADPublishEntity> delivery;
  if (response.requestState == Done) delivery = response.returnModel<ADPublishEntity>();
  if (delegate) delegate->didDeliverDataRequestFinished(delivery);
}

void AdDataDistribute::resetForTesting() {
  // Requests are cancelled before the stored replies go; a cancelled reply starts no further step
  // of the chain. The load count and the last cache choice are left as they are.
  cancelAllRequest();
  adVersionMapEntity.reset();
  redirectConfigEntity.reset();
  materialListsEntity.reset();
  playerAdDeliverDelegate_.reset();
}
