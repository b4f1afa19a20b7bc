/*
 * Moves requests from a waiting line to a running list, up to a set limit, and takes each out when
 * its end comes in. addOperation, go, a changed limit and an end that leaves others behind lead to
 * startWaitingRequests, which does the moving. The lists, flags and byte count are guarded by
 * mutex_; requests are started and cancelled, and the delegate called, after it is released.
 * Cancelling leaves the lists as they are until requestEnded runs, while reset empties them
 * itself.
 */
#include "Platform/Net/HttpQueue.h"

#include <algorithm>
#include <vector>

namespace kes {

std::shared_ptr<HttpQueue> HttpQueue::make() { return std::make_shared<HttpQueue>(); }

// Raising the limit on a started queue lets waiting requests go right away. Lowering it stops
// none: the running list shrinks as requests end. Zero and negative counts become 1.
void HttpQueue::setMaxConcurrentOperationCount(int count) {
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    maxConcurrent_ = std::max(1, count);
  }
  startWaitingRequests();
}

int HttpQueue::maxConcurrentOperationCount() const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return maxConcurrent_;
}

void HttpQueue::setShouldCancelAllRequestsOnFailure(bool cancel) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  cancelOnFailure_ = cancel;
}

bool HttpQueue::shouldCancelAllRequestsOnFailure() const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return cancelOnFailure_;
}

void HttpQueue::setDelegate(std::weak_ptr<HttpQueueDelegate> delegate) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  delegate_ = std::move(delegate);
}

void HttpQueue::addOperation(const std::shared_ptr<HttpRequest>& request) {
  if (!request) return;
  // Linked before it is listed, because once in the line another thread may start it, and its end
  // must find the queue.
  request->setQueue(weak_from_this());
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    waiting_.push_back(request);
  }
  startWaitingRequests();
}

void HttpQueue::go() {
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    started_ = true;
  }
  startWaitingRequests();
}

bool HttpQueue::isStarted() const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return started_;
}

void HttpQueue::startWaitingRequests() {
  std::vector<std::shared_ptr<HttpRequest>> toStart;
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!started_) return;
    // With a limit of 4 and six waiting, four move over and two stay; when one of the four is
    // counted out, the fifth follows. Moving under the lock reserves the places, so two threads
    // here at once cannot exceed the limit.
    while (!waiting_.empty() && running_.size() < static_cast<size_t>(maxConcurrent_)) {
      auto request = waiting_.front();
      waiting_.pop_front();
      running_.push_back(request);
      toStart.push_back(request);
    }
  }
  // A request cancelled while it waited does not start; it holds its place
  // until its cancellation has been reported and counts it out.
  for (auto& request : toStart) request->beginRunning();
}

void HttpQueue::cancelAllOperations() {
  std::vector<std::shared_ptr<HttpRequest>> all;
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Copied, not moved: requestEnded must still find each request listed, or it would return
    // early and queueFinished would not come.
    all.assign(running_.begin(), running_.end());
    all.insert(all.end(), waiting_.begin(), waiting_.end());
  }
  for (auto& request : all) request->cancel();
}

void HttpQueue::reset() {
  std::vector<std::shared_ptr<HttpRequest>> all;
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    all.assign(running_.begin(), running_.end());
    all.insert(all.end(), waiting_.begin(), waiting_.end());
    waiting_.clear();
    running_.clear();
    started_ = false;
    bytes_ = 0;
    delegate_.reset();
  }
  for (auto& request : all) {
    // Unlinked first, so the end posted by the cancel finds no queue. An end already on its way in
    // is ignored by requestEnded, as the lists no longer hold the request.
    request->setQueue({});
    request->cancelWithoutReport();
  }
}

size_t HttpQueue::requestsCount() const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return waiting_.size() + running_.size();
}

uint64_t HttpQueue::bytesDownloadedSoFar() const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return bytes_;
}

void HttpQueue::requestReceivedBytes(uint64_t bytes) {
  std::shared_ptr<HttpQueueDelegate> delegate;
  uint64_t total;
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    bytes_ += bytes;
    total = bytes_;
    delegate = delegate_.lock();
  }
  if (delegate) delegate->queueReceivedBytes(*this, bytes, total);
}

void HttpQueue::requestEnded(const std::shared_ptr<HttpRequest>& request, bool failed, bool reported) {
  auto keepAlive = shared_from_this();
  bool cancelOthers = false;
  bool empty = false;
  std::shared_ptr<HttpQueueDelegate> delegate;
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    bool known = false;
    if (auto it = std::find(running_.begin(), running_.end(), request); it != running_.end()) {
      running_.erase(it);
      known = true;
    }
    // A request cancelled before it got a place is still in this list when its end arrives.
    if (auto it = std::find(waiting_.begin(), waiting_.end(), request); it != waiting_.end()) {
      waiting_.erase(it);
      known = true;
    }
    if (!known) return;
    // A cancelled request does not count as a failure here, otherwise every cancellation set off
    // below would begin another round of cancelling.
    cancelOthers = failed && !request->isCancelled() && cancelOnFailure_;
    empty = waiting_.empty() && running_.empty();
    delegate = delegate_.lock();
  }
  if (cancelOthers) cancelAllOperations();
  if (empty) {
    if (delegate) delegate->queueFinished(*this);
  } else {
    startWaitingRequests();
  }
}

}  // namespace kes
