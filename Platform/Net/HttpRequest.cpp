/*
 * Takes one request from Ready through Running to Ended and passes what the client delivers to the
 * delegate and the queue. beginRunning hands the request to HttpClient, whose deliveries come in
 * through deliverHeaders, deliverBytes and deliverEnd. A cancel goes through stop instead and
 * posts its own end to the main loop. Both ways meet in notifyEnded, and the atomic state_ lets
 * just one of them get there.
 */
#include "Platform/Net/HttpRequest.h"

#include <cctype>

#include <strings.h>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpQueue.h"

namespace kes {

// Names differing only in case are the same key, so adding "content-type" after "Content-Type"
// replaces its value.
bool HeaderNameLess::operator()(const std::string& a, const std::string& b) const {
  return strcasecmp(a.c_str(), b.c_str()) < 0;
}

std::shared_ptr<HttpRequest> HttpRequest::make(const std::string& url) {
  return std::make_shared<HttpRequest>(url);
}

HttpRequest::HttpRequest(std::string address) : url(std::move(address)) {}

void HttpRequest::addRequestHeader(const std::string& name, const std::string& value) {
  requestHeaders_[name] = value;
}

// Repeated keys are kept as separate fields, in the order they were added.
void HttpRequest::addPostValue(const std::string& key, const std::string& value) {
  postValues.emplace_back(key, value);
  method = "POST";
}

// Replaces any part set before, by this or by setData. The bytes stay empty here because the
// content is named by its path.
void HttpRequest::setFile(const std::string& path, const std::string& contentType, const std::string& field) {
  file = HttpFilePart{field, FileManager::lastComponent(path), contentType, path, {}};
  method = "POST";
}

void HttpRequest::setData(const std::string& bytes, const std::string& fileName, const std::string& contentType,
                          const std::string& field) {
  file = HttpFilePart{field, fileName, contentType, {}, bytes};
  method = "POST";
}

// An explicit temporary path wins; otherwise "a/b.mp4" gives "a/b.mp4.download". Empty means the
// request has no download paths set.
std::string HttpRequest::effectiveTemporaryPath() const {
  if (!temporaryFileDownloadPath.empty()) return temporaryFileDownloadPath;
  if (downloadDestinationPath.empty()) return {};
  return downloadDestinationPath + ".download";
}

std::string HttpRequest::responseHeader(const std::string& name) const {
  auto it = responseHeaders_.find(name);
  return it == responseHeaders_.end() ? std::string() : it->second;
}

// The state and the transfer id change together under runMutex_, so a
// cancel from another thread that sees Running also sees the id to cancel.
bool HttpRequest::beginRunning() {
  std::lock_guard<std::mutex> lock(runMutex_);
  State expected = State::Ready;
  // Passes from Ready alone, so a second start, or a start after a cancel, changes nothing and
  // returns false.
  if (!state_.compare_exchange_strong(expected, State::Running)) return false;
  // shared_from_this needs the request to be owned by a shared_ptr already, as make() arranges.
  transferId_ = HttpClient::shared().start(shared_from_this());
  return true;
}

void HttpRequest::startAsynchronous() { beginRunning(); }

void HttpRequest::cancel() { stop(true); }

void HttpRequest::cancelWithoutReport() {
  // Set before stop, and useful even when stop returns early: if an earlier cancel() has its end
  // still pending, notifyEnded reads this flag when it runs and stays silent.
  silenced_ = true;
  stop(false);
}

// The end is reported on a later turn, like every other report, so that a
// caller inside a report of its own never sees re-entrant calls.
void HttpRequest::stop(bool report) {
  {
    std::lock_guard<std::mutex> lock(runMutex_);
    State previous = state_.exchange(State::Ended);
    // Whoever switches the state to Ended first owns the end; a repeated cancel, or one after the
    // reply, posts nothing.
    if (previous == State::Ended) return;
    cancelled_ = true;
    // A request still Ready has no transfer to stop, but its end is posted all the same so that
    // its queue can count it out.
    if (previous == State::Running) HttpClient::shared().cancel(transferId_);
  }
  auto self = shared_from_this();
  RunLoop::main().post([self, report] { self->endWithError(HttpError::make(HttpErrorCode::Cancelled), report); });
}

void HttpRequest::setQueue(std::weak_ptr<HttpQueue> queue) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_ = std::move(queue);
}

std::shared_ptr<HttpQueue> HttpRequest::queue() const {
  std::lock_guard<std::mutex> lock(queueMutex_);
  return queue_.lock();
}

void HttpRequest::deliverHeaders(int status, HttpHeaders headers) {
  // Headers may arrive after a cancel has already ended the request; they are dropped.
  if (state_ != State::Running) return;
  statusCode_ = status;
  responseHeaders_ = std::move(headers);
  if (silenced_) return;
  if (auto d = delegate.lock()) d->requestDidReceiveResponseHeaders(shared_from_this(), responseHeaders_);
}

void HttpRequest::deliverBytes(uint64_t bytes) {
  if (state_ != State::Running || bytes == 0) return;
  bytesRead_ += bytes;
  auto self = shared_from_this();
  if (!silenced_) {
    if (auto d = delegate.lock()) d->requestReceivedBytes(self, bytes, bytesRead_);
  }
  // The queue hears of the bytes after the delegate, and even when the request's own reports are
  // silenced.
  if (auto q = queue()) q->requestReceivedBytes(bytes);
}

void HttpRequest::deliverEnd(int status, HttpHeaders headers, std::string body, std::string finalUrl,
                             HttpError error, uint64_t resumedFrom, int retries) {
  State expected = State::Running;
  if (!state_.compare_exchange_strong(expected, State::Ended)) return;   // cancelled meanwhile
  statusCode_ = status;
  responseHeaders_ = std::move(headers);
  body_ = std::move(body);
  finalUrl_ = std::move(finalUrl);
  resumedFrom_ = resumedFrom;
  retries_ = retries;
  error_ = std::move(error);
  // Failure is judged by error_, not by the status code. The reply fields are filled in first
  // because the delegate reads them from inside its report.
  notifyEnded(error_.isError(), true);
}

void HttpRequest::endWithError(HttpError error, bool report) {
  error_ = std::move(error);
  notifyEnded(true, report);
}

void HttpRequest::notifyEnded(bool failed, bool report) {
  auto self = shared_from_this();
  bool reported = report && !silenced_;
  if (reported) {
    if (auto d = delegate.lock()) {
      if (failed)
        d->requestFailed(self);
      else
        d->requestFinished(self);
    }
  }
  // Counted out of the queue only now, after the request's own report.
  if (auto q = queue()) q->requestEnded(self, failed, reported);
}

bool HttpRequest::isWebAddress(const std::string& address) {
  std::string lower;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 can be as plain char.
  for (char c : address.substr(0, 8)) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

}  // namespace kes
