/*
 * Sends a feature's requests to the data center and brings their outcomes back to the screen.
 * askInfoWithRequestEntity makes the distributor the request's delegate and files the id under the
 * request type. An outcome removes that entry; sendInfoToUI then turns it into a small record,
 * runs the subclass's success step and posts the record to the main run loop.
 */
#include "Classes/DataCenter/DistributeBase.h"

#include <typeinfo>
#include <vector>

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/DataCenter/KestrovaDataCenter.h"
#include "Classes/DataCenter/NetWorkServiceBase.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/ThreadCheck.h"

// Our own weak references are already empty here, so the cancellations reach
// neither this distributor nor its screen.
DistributeBase::~DistributeBase() {
  // Moved to a local, so the loop does not depend on requestIDDir while the cancels run.
  auto inFlight = std::move(requestIDDir);
  for (const auto& [type, requestID] : inFlight) NetWorkServiceBase::cancelRequestByID(requestID);
}

int DistributeBase::sourceTypeFor(int requested) {
  if (requested != 0) return requested;
  return CurrentNetType::netWorkAccessable() ? 3 : 1;
}

std::shared_ptr<BaseRequestEntity> DistributeBase::createBaseRequestWithRequestType(
    uint32_t requestType, int sourceType, const std::shared_ptr<RequestDelegate>& delegate) {
  auto request = std::make_shared<BaseRequestEntity>();
  request->requestType = requestType;
  request->requestSourceType = sourceType;
  request->requestDelegate = delegate;
  return request;
}

std::optional<std::string> DistributeBase::askInfoWithRequestEntity(const std::shared_ptr<BaseRequestEntity>& request) {
  KES_CHECK_MAIN_THREAD();
  if (!request) return std::nullopt;
  // The caller's delegate is remembered weakly and replaced, so outcomes arrive here first. A
  // request that already names this distributor leaves the remembered delegate as it was.
  if (request->requestDelegate.get() != this) {
    requestDelegate = request->requestDelegate;
    // Gives null, where shared_from_this() would throw, when no shared_ptr owns the distributor.
    request->requestDelegate = weak_from_this().lock();
  }
  auto requestID = KestrovaDataCenter::sharedInstance().getDataByRequestEntity(request);
  // A request that got no id has nothing to cancel and leaves the table alone.
  if (requestID) addRequestToDir(*requestID, *request);
  return requestID;
}

// The older request of the type is cancelled after the new one was sent; its
// cancellation is delivered at once, before the new id is recorded.
void DistributeBase::addRequestToDir(const std::string& requestID, const BaseRequestEntity& baseReqEntity) {
  int type = static_cast<int>(baseReqEntity.requestType);
  // Must come before the new id is stored, or cancelRequest would find and cancel the new request.
  if (baseReqEntity.canBeCanceled) cancelRequest(type);
  requestIDDir[type] = requestID;
}

// The id is forgotten before the cancel, whose outcome would forget it anyway.
void DistributeBase::cancelRequest(int requestType) {
  auto it = requestIDDir.find(requestType);
  if (it == requestIDDir.end()) return;
  // Copied first, since the erase destroys the string the iterator points to.
  std::string requestID = it->second;
  requestIDDir.erase(it);
  NetWorkServiceBase::cancelRequestByID(requestID);
}

void DistributeBase::cancelAllRequest() {
  std::vector<std::string> inFlight;
  for (const auto& [type, requestID] : requestIDDir) inFlight.push_back(requestID);
  // Emptied before the first cancel, because a cancellation may be delivered at once and erase
  // entries itself.
  requestIDDir.clear();
  for (const auto& requestID : inFlight) NetWorkServiceBase::cancelRequestByID(requestID);
}

void DistributeBase::forgetRequestOfType(int requestType) {
  requestIDDir.erase(requestType);
}

bool DistributeBase::isHaveEffectCacheWithRequestEntity(const BaseRequestEntity& request) {
  return NetWorkServiceBase::sharedInstance()->isHaveEffectCacheWithRequestEntity(request);
}

void DistributeBase::RequestFinish(const ResponseEntity& response) {
  forgetRequestOfType(response.requestType);
  // Compares the exact class: a plain DistributeBase passes the outcome on to the remembered
  // delegate, while for a subclass this method only removes the entry.
  if (typeid(*this) != typeid(DistributeBase)) return;
  if (auto forward = requestDelegate.lock()) forward->RequestFinish(response);
}

void DistributeBase::sendInfoToUI(const ResponseEntity& response) {
  forgetRequestOfType(response.requestType);
  auto entity = std::make_shared<DisToUIDelegateEntity>();
  entity->dataType = response.requestType;
  entity->returnType = response.requestState;
  switch (entity->returnType) {
    case 1:
      if (response.error) entity->returnErrorStr = response.error->description;
      break;
    case 2:
      entity->returnErrorStr = kCancelledText;
      break;
    case 0:
      entity->dataSourceType = response.requestDesc == ResponseEntity::kFromNet ? 2 : 1;
      // Runs before the screen is told, so what the subclass stores is in place when
      // ReloadDataWithType arrives.
      requestSuccessOperation(response);
      break;
    default:
      break;
  }
  // Without a screen nothing is queued; a screen that goes away after this test is caught by the
  // lock in refreshData.
  if (!reloadDelegate.expired()) mainReloadDataWithType(entity);
}

void DistributeBase::mainReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) {
  // The queued call keeps the distributor alive until it has run.
  auto self = weak_from_this().lock();
  if (!self) return;
  kes::RunLoop::main().post([self, entity] { self->refreshData(entity); });
}

void DistributeBase::refreshData(const std::shared_ptr<DisToUIDelegateEntity>& entity) {
  if (auto screen = reloadDelegate.lock()) screen->ReloadDataWithType(entity);
}
