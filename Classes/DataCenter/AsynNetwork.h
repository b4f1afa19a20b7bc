// The HTTP layer of the request road: a service hands it a RequestEntity and
// itself as target; the transport gives the transfer an id (a UUID), sends it
// on one shared queue of at most 10 transfers, and reports the end of every
// transfer (finished, failed or cancelled) to the target's NetworkReturn on
// the main run loop.
//
// Threads: transfers may be started and cancelled from any thread. The lock
// mutex_ guards what crosses: the two tables (id -> transfer, id -> target)
// and the queue's creation, shared by the thread that starts or cancels a
// transfer and the main run loop, where its end takes it out of the tables.
// Every request of the program starts on the main thread today; the lock
// keeps the any-thread contract. A cancel asked on the main thread reaches the
// target before cancelRequest returns; one asked elsewhere is carried to the
// main run loop.
// Ownership: a process-wide singleton. The tables hold the transfer (which
// holds the RequestEntity) and the target until the transfer ends.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Platform/Net/HttpQueue.h"
#include "Platform/Net/HttpRequest.h"

class NetworkDelegate;
class RequestEntity;

class AsynNetwork : public kes::HttpRequestDelegate, public std::enable_shared_from_this<AsynNetwork> {
 public:
  static constexpr int kMaxConcurrentTransfers = 10;
  static constexpr double kDefaultTimeoutSeconds = 10.0;
  static constexpr int kFormPostRetries = 3;
  // Only what the HTTP client decodes is advertised.
  static constexpr const char* kAcceptEncoding = "gzip";

  static AsynNetwork& sharedInstance();

  // Makes the id and starts the transfer before returning the id.
  std::string requestData(const std::shared_ptr<NetworkDelegate>& target,
                          const std::shared_ptr<RequestEntity>& networkInfo);
  // false when the id is not in flight.
  bool cancelRequest(const std::string& requestID);
  // Cancels every transfer whose canBeCanceled is set.
  void cancelAllRequest();
  size_t transfersInFlight();

  // The address as sent: the address escaped, then each key and each value
  // escaped on its own, sorted by key.
  static std::string wireUrlString(const std::string& url, const kes::Json& params);
  // The HTTP request of a transfer (a form POST when networkType is not 0).
  static std::shared_ptr<kes::HttpRequest> makeTransfer(const RequestEntity& networkInfo, const std::string& wireUrl);

  void requestFinished(const std::shared_ptr<kes::HttpRequest>& request) override;
  void requestFailed(const std::shared_ptr<kes::HttpRequest>& request) override;
  // Headers change nothing here: a reply is judged by its body alone.
  void requestDidReceiveResponseHeaders(const std::shared_ptr<kes::HttpRequest>& request,
                                        const kes::HttpHeaders& headers) override;
  // No transfer is ever repeated by the transport itself; always nullptr.
  std::shared_ptr<kes::HttpRequest> retryPreNetworkReq();

  AsynNetwork() = default;   // through sharedInstance() only
  AsynNetwork(const AsynNetwork&) = delete;
  AsynNetwork& operator=(const AsynNetwork&) = delete;

 private:
  void requestDataPrivate(const std::string& requestID, const std::shared_ptr<NetworkDelegate>& target,
                          const std::shared_ptr<RequestEntity>& networkInfo);
  static std::shared_ptr<kes::HttpRequest> makeFormPost(const RequestEntity& networkInfo, const std::string& wireUrl);
  static std::shared_ptr<kes::HttpRequest> makePlainRequest(const RequestEntity& networkInfo,
                                                            const std::string& wireUrl);
  void initQueue();
  void transferEnded(const std::shared_ptr<kes::HttpRequest>& request, bool failed);
  // Removes the id from both tables; the target, or nullptr when not in flight.
  std::shared_ptr<NetworkDelegate> takeTarget(const std::string& requestID,
                                              std::shared_ptr<kes::HttpRequest>* transfer = nullptr);

  std::mutex mutex_;   // guards the queue and both tables
  std::shared_ptr<kes::HttpQueue> ntQueue;
  std::map<std::string, std::shared_ptr<kes::HttpRequest>> networkInfoDic;
  std::map<std::string, std::shared_ptr<NetworkDelegate>> targetDic;
  // Kept with the transport but never set or read.
  int isDev = 0;
  std::string myAppVersion;
  std::string myBundleVersion;
  std::string myUDID;
  std::string myResolution;
};
