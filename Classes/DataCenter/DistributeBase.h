// The base of every feature's distributor. It asks the data center, keeps the
// id of the request in flight per request type (a newer cancellable request of
// a type cancels the older one), lets its subclass keep the reply model, and
// tells its screen on a later turn of the main run loop.
//
// Ownership: the screen owns its distributors (shared_ptr; a distributor must
// be made with std::make_shared) and is their reload delegate, held weakly so
// a screen that is gone is never called. A distributor that is destroyed
// cancels its requests in flight, silently. One made for a one-off job sets
// keepAliveUntilDelivered, and its transfers hold it until it has heard of
// them and told its screen.
// Thread: the main run loop's only (checked); outcomes come on a later turn,
// or inside the ask for an answer from the reply cache.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Classes/DataCenter/RequestDelegate.h"

class BaseRequestEntity;
class DisToUIDelegateEntity;
class UIReloadDataDelegate;

class DistributeBase : public RequestDelegate, public std::enable_shared_from_this<DistributeBase> {
 public:
  static constexpr const char* kCancelledText = "请求已经取消";

  DistributeBase() = default;
  ~DistributeBase() override;
  DistributeBase(const DistributeBase&) = delete;
  DistributeBase& operator=(const DistributeBase&) = delete;

  std::weak_ptr<UIReloadDataDelegate> reloadDelegate;   // the screen; not retained
  std::weak_ptr<RequestDelegate> requestDelegate;       // the delegate the caller's request named before
  std::map<int, std::string> requestIDDir;              // request type -> id in flight
  bool keepAliveUntilDelivered = false;                 // a one-off job: its transfers hold it

  static std::shared_ptr<BaseRequestEntity> createBaseRequestWithRequestType(uint32_t requestType, int sourceType,
                                                                              const std::shared_ptr<RequestDelegate>& delegate);

  // Sends the request; the id when it went to the network.
  std::optional<std::string> askInfoWithRequestEntity(const std::shared_ptr<BaseRequestEntity>& request);
  void addRequestToDir(const std::string& requestID, const BaseRequestEntity& baseReqEntity);
  void cancelRequest(int requestType);
  void cancelAllRequest();
  bool isHaveEffectCacheWithRequestEntity(const BaseRequestEntity& request);

  void RequestFinish(const ResponseEntity& response) override;
  bool staysAliveUntilDelivered() const override { return keepAliveUntilDelivered; }

  void sendInfoToUI(const ResponseEntity& response);
  // Queues refreshData on the main run loop, even when already on it.
  void mainReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity);
  void refreshData(const std::shared_ptr<DisToUIDelegateEntity>& entity);

 protected:
  virtual void requestSuccessOperation(const ResponseEntity& response) {}
  // A requested source type of 0 means the network (3) when it is
  // reachable, else the reply cache only (1); any other type is kept.
  static int sourceTypeFor(int requested);

 private:
  void forgetRequestOfType(int requestType);
};
