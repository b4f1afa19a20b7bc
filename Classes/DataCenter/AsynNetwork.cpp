/*
 * Sends requests through one shared HTTP queue and reports their outcome to a NetworkDelegate.
 * requestData registers the target and the transfer under a new id, then queues the transfer,
 * which carries its RequestEntity so that the callbacks can find the entry again. Finishing,
 * failing and cancelling all pass through takeTarget, which removes the entry under mutex_, so
 * whichever comes first is the one that reports. Delegates are called with the lock released.
 * requestState ends as 0 when finished, 1 when failed and 2 when cancelled.
 */
#include "Classes/DataCenter/AsynNetwork.h"

#include "Classes/DataCenter/NetworkDelegate.h"
#include "Classes/DataCenter/RequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/DataCenter/UploadFileRequestEntity.h"
#include "Classes/Utility/Utility_UrlString.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UrlEscape.h"
#include "Platform/Foundation/Uuid.h"

namespace {

constexpr const char* kNetworkInfoKey = "networkInfo";

double effectiveTimeout(double requested) {
  return requested > 0 ? requested : AsynNetwork::kDefaultTimeoutSeconds;
}

std::shared_ptr<RequestEntity> networkInfoOf(const kes::HttpRequest& request) {
  // The pointer form of any_cast gives null, rather than throwing, when userObject is empty or
  // holds another type.
  if (auto info = std::any_cast<std::shared_ptr<RequestEntity>>(&request.userObject)) return *info;
  return nullptr;
}

}  // namespace

AsynNetwork& AsynNetwork::sharedInstance() {
  // The instance is held by a shared_ptr because weak_from_this needs an owner. That pointer is
  // never deleted, so the network object outlives static destruction at exit.
  static std::shared_ptr<AsynNetwork>* shared = new std::shared_ptr<AsynNetwork>(std::make_shared<AsynNetwork>());
  return **shared;
}

std::string AsynNetwork::requestData(const std::shared_ptr<NetworkDelegate>& target,
                                     const std::shared_ptr<RequestEntity>& networkInfo) {
  std::string requestID = kes::Uuid::generate();
  requestDataPrivate(requestID, target, networkInfo);
  return requestID;
}

std::string AsynNetwork::wireUrlString(const std::string& url, const kes::Json& params) {
  std::string wire = kes::UrlEscape::escapeUrl(url);
  // Decides the first separator: "a?x=1" with y = 2 becomes "a?x=1&y=2", while "a" becomes
  // "a?y=2". Parameters that are not a JSON object leave just the escaped URL.
  bool first = url.find('?') == std::string::npos;
  if (!params.is_object()) return wire;
  for (const auto& [key, value] : params.items()) {
    wire += first ? "?" : "&";
    wire += kes::UrlEscape::escapeComponent(key);
    wire += "=";
    wire += kes::UrlEscape::escapeComponent(Utility_UrlString::textOfValue(value));
    first = false;
  }
  return wire;
}

void AsynNetwork::requestDataPrivate(const std::string& requestID, const std::shared_ptr<NetworkDelegate>& target,
                                     const std::shared_ptr<RequestEntity>& networkInfo) {
  // The caller must have set responseEntity, since it is dereferenced without a check.
  ResponseEntity& response = *networkInfo->responseEntity;
  response.requestID = requestID;

  // Both strings are built from the requestUrl as passed in, before it is overwritten with the
  // joined form; building the wire URL later would add the parameters to a URL that already went
  // through the join.
  std::string joined = Utility_UrlString::jointUrlString(networkInfo->requestUrl, networkInfo->requestParamDic);
  std::string wireUrl = wireUrlString(networkInfo->requestUrl, networkInfo->requestParamDic);
  networkInfo->requestUrl = joined;
  response.requestUrl = joined;
  // A file can only travel in a form post, so an upload overrides the networkType the caller
  // chose.
  if (networkInfo->uploadFile) networkInfo->networkType = 1;

  auto transfer = makeTransfer(*networkInfo, wireUrl);
  transfer->userObject = networkInfo;
  transfer->userInfo = kes::Json{{kNetworkInfoKey, requestID}};
  transfer->delegate = weak_from_this();

  std::shared_ptr<kes::HttpQueue> queue;
  {
    // The entry must exist before the transfer is queued: a callback that finds none is dropped as
    // cancelled. The lock also keeps two threads from each making a queue on first use.
    std::lock_guard<std::mutex> lock(mutex_);
    targetDic[requestID] = target;
    networkInfoDic[requestID] = transfer;
    if (!ntQueue) initQueue();
    queue = ntQueue;
  }
  queue->addOperation(transfer);
  queue->go();
}

std::shared_ptr<kes::HttpRequest> AsynNetwork::makeTransfer(const RequestEntity& networkInfo,
                                                            const std::string& wireUrl) {
  return networkInfo.networkType != 0 ? makeFormPost(networkInfo, wireUrl) : makePlainRequest(networkInfo, wireUrl);
}

std::shared_ptr<kes::HttpRequest> AsynNetwork::makeFormPost(const RequestEntity& networkInfo,
                                                            const std::string& wireUrl) {
  auto transfer = kes::HttpRequest::make(wireUrl);
  transfer->method = "POST";
  transfer->timeoutSeconds = effectiveTimeout(networkInfo.timeoutSeconds);
  transfer->numberOfTimesToRetryOnTimeout = kFormPostRetries;
  transfer->useCookiePersistence = networkInfo.useCookiePersistence;
  transfer->shouldContinueWhenAppEntersBackground = true;
  for (const auto& [key, value] : networkInfo.postFormDataDic.items()) {
    transfer->addPostValue(key, Utility_UrlString::textOfValue(value));
  }
  // A path takes precedence over in-memory data. With neither, only the form fields are sent.
  if (const auto& file = networkInfo.uploadFile) {
    bool picture = file->fileType == 1;
    std::string contentType = picture ? "image/jpeg" : "application/octet-stream";
    std::string field = picture ? "pic" : "file";
    if (!file->filePath.empty()) {
      transfer->file = kes::HttpFilePart{field, kes::FileManager::lastComponent(file->filePath), contentType,
                                         file->filePath, ""};
    } else if (!file->fileData.empty()) {
      transfer->setData(file->fileData, "tmp.zip", contentType, field);
    }
  }
  return transfer;
}

std::shared_ptr<kes::HttpRequest> AsynNetwork::makePlainRequest(const RequestEntity& networkInfo,
                                                                const std::string& wireUrl) {
  auto transfer = kes::HttpRequest::make(wireUrl);
  const std::string& savePath = networkInfo.responseEntity->savePath;
  // With a savePath the body goes to that file, and the entity's method and timeout are not
  // applied; they count only for a response kept in memory.
  if (!savePath.empty()) {
    transfer->downloadDestinationPath = savePath;
  } else {
    transfer->addRequestHeader("Accept-Encoding", kAcceptEncoding);
    transfer->addRequestHeader("Content-Type", "text/xml; charset=utf-8");
    transfer->method = networkInfo.requestMethod != 0 ? "GET" : "POST";
    transfer->timeoutSeconds = effectiveTimeout(networkInfo.timeoutSeconds);
  }
  transfer->useCookiePersistence = networkInfo.useCookiePersistence;
  transfer->shouldContinueWhenAppEntersBackground = true;
  transfer->numberOfTimesToRetryOnTimeout = 0;
  transfer->shouldAttemptPersistentConnection = false;
  return transfer;
}

// Called with the lock held.
void AsynNetwork::initQueue() {
  ntQueue = kes::HttpQueue::make();
  ntQueue->setMaxConcurrentOperationCount(kMaxConcurrentTransfers);
  // Requests in the queue are independent, so one failure must not cancel the others.
  ntQueue->setShouldCancelAllRequestsOnFailure(false);
}

// Removes the entry from both maps and returns the target, or null for an unknown id. The transfer
// is handed out even when the target is missing, which lets cancelRequest tell an unknown id from
// an entry without a target.
std::shared_ptr<NetworkDelegate> AsynNetwork::takeTarget(const std::string& requestID,
                                                         std::shared_ptr<kes::HttpRequest>* transfer) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto info = networkInfoDic.find(requestID);
  if (info == networkInfoDic.end()) return nullptr;
  if (transfer) *transfer = info->second;
  networkInfoDic.erase(info);
  auto target = targetDic.find(requestID);
  if (target == targetDic.end()) return nullptr;
  auto held = target->second;
  targetDic.erase(target);
  return held;
}

void AsynNetwork::requestFinished(const std::shared_ptr<kes::HttpRequest>& request) { transferEnded(request, false); }

void AsynNetwork::requestFailed(const std::shared_ptr<kes::HttpRequest>& request) { transferEnded(request, true); }

void AsynNetwork::requestDidReceiveResponseHeaders(const std::shared_ptr<kes::HttpRequest>&, const kes::HttpHeaders&) {}

std::shared_ptr<kes::HttpRequest> AsynNetwork::retryPreNetworkReq() { return nullptr; }

void AsynNetwork::transferEnded(const std::shared_ptr<kes::HttpRequest>& request, bool failed) {
  auto networkInfo = networkInfoOf(*request);
  if (!networkInfo) return;
  ResponseEntity& response = *networkInfo->responseEntity;
  auto target = takeTarget(response.requestID);
  if (!target) return;   // cancelled meanwhile: reaches nobody
  if (failed) {
    response.requestState = 1;
    response.error = ResponseEntity::Error{"HttpClient", static_cast<long>(request->error().code),
                                           request->error().description};
  } else {
    // Filled only on success; after a failure the delegate finds the details in response.error.
    networkInfo->responseString = request->responseString();
    networkInfo->responseStatusCode = request->responseStatusCode();
    response.requestState = 0;
  }
  target->NetworkReturn(networkInfo);
}

bool AsynNetwork::cancelRequest(const std::string& requestID) {
  std::shared_ptr<kes::HttpRequest> transfer;
  auto target = takeTarget(requestID, &transfer);
  // No entry means the request already ended, was cancelled before or never existed. Otherwise the
  // result is true, even if there is no delegate to tell.
  if (!transfer) return false;
  transfer->cancelWithoutReport();
  auto networkInfo = networkInfoOf(*transfer);
  if (!networkInfo || !target) return true;
  networkInfo->responseEntity->requestState = 2;
  // On the main thread the delegate runs before cancelRequest returns. From another thread the
  // call is posted, and the captured pointers keep the target and the entity alive until it runs.
  if (kes::RunLoop::isMainThread()) {
    target->NetworkReturn(networkInfo);
  } else {
    kes::RunLoop::main().post([target, networkInfo] { target->NetworkReturn(networkInfo); });
  }
  return true;
}

void AsynNetwork::cancelAllRequest() {
  // Ids are collected first and cancelled after the lock is released, because cancelRequest locks
  // the same non-recursive mutex and erases from the map being walked. A request that ends in
  // between is simply not found.
  std::vector<std::string> cancellable;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [requestID, transfer] : networkInfoDic) {
      auto networkInfo = networkInfoOf(*transfer);
      if (networkInfo && networkInfo->canBeCanceled) cancellable.push_back(requestID);
    }
  }
  for (const auto& requestID : cancellable) cancelRequest(requestID);
}

size_t AsynNetwork::transfersInFlight() {
  std::lock_guard<std::mutex> lock(mutex_);
  // An entry leaves the map before its delegate is called, so a delegate asking from NetworkReturn
  // no longer counts its own request.
  return networkInfoDic.size();
}
