// A queue of HTTP requests run a set number at a time.
//
// Requests added before go() wait; after go() they start as soon as a place is
// free. Each request reports to its own delegate (HttpRequestDelegate); the
// queue reports to its delegate the bytes received by all its requests and,
// when no request is left, queueFinished(). A request is counted out only
// after its own finish or failure report, so a request added from inside that
// report keeps the queue going and queueFinished() comes once, after it.
//
// Thread: made and driven from any thread (guarded); every report is on the
// main run loop. Ownership: the queue holds its requests until they are
// counted out; its delegate is not retained.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "Platform/Net/HttpRequest.h"

namespace kes {

class HttpQueue;

class HttpQueueDelegate {
 public:
  virtual ~HttpQueueDelegate() = default;
  // `bytes` new body bytes of some request; `totalBytes` received by the queue
  // since it was made or reset.
  virtual void queueReceivedBytes(HttpQueue& queue, uint64_t bytes, uint64_t totalBytes) {}
  virtual void queueFinished(HttpQueue& queue) {}
};

class HttpQueue : public std::enable_shared_from_this<HttpQueue> {
 public:
  static std::shared_ptr<HttpQueue> make();
  HttpQueue() = default;
  HttpQueue(const HttpQueue&) = delete;
  HttpQueue& operator=(const HttpQueue&) = delete;

  void setMaxConcurrentOperationCount(int count);   // at least 1; default 4
  int maxConcurrentOperationCount() const;
  // When set, a request that fails (other than by being cancelled) cancels
  // every other request of the queue; they report a Cancelled failure.
  void setShouldCancelAllRequestsOnFailure(bool cancel);
  bool shouldCancelAllRequestsOnFailure() const;
  void setDelegate(std::weak_ptr<HttpQueueDelegate> delegate);

  void addOperation(const std::shared_ptr<HttpRequest>& request);
  void go();
  bool isStarted() const;
  // Cancels every waiting and running request; each reports its Cancelled
  // failure, then the queue reports queueFinished().
  void cancelAllOperations();
  // Cancels everything without any report, forgets the delegate and the byte
  // count, and waits for go() again.
  void reset();

  size_t requestsCount() const;          // requests not yet counted out
  uint64_t bytesDownloadedSoFar() const;

 private:
  friend class HttpRequest;
  void startWaitingRequests();
  // Main loop, from the request.
  void requestReceivedBytes(uint64_t bytes);
  void requestEnded(const std::shared_ptr<HttpRequest>& request, bool failed, bool reported);

  mutable std::recursive_mutex mutex_;
  std::deque<std::shared_ptr<HttpRequest>> waiting_;
  std::vector<std::shared_ptr<HttpRequest>> running_;   // in the order they started
  int maxConcurrent_ = 4;
  bool cancelOnFailure_ = false;
  bool started_ = false;
  uint64_t bytes_ = 0;
  std::weak_ptr<HttpQueueDelegate> delegate_;
};

}  // namespace kes
