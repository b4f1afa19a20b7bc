// One HTTP request of the client and, once it has ended, its reply.
//
// The caller fills in the public fields (what to send) and then adds the
// request to an HttpQueue, or calls startAsynchronous() to run it on its own.
// The transfer runs on the client's worker thread (HttpClient); every report
// reaches the delegate on the main run loop through post(), on a later turn.
// After start the fields must not change. The reply accessors are meant for
// the main loop (from the delegate's reports on).
//
// Ownership: the caller, the queue and the pending reports share the request
// (shared_ptr); the delegate is not retained (weak_ptr) and a delegate that is
// gone is not called. A request runs once; make a new one to send again.
#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Foundation/JsonValue.h"
#include "Platform/Net/HttpError.h"

namespace kes {

class HttpClient;
class HttpQueue;
class HttpRequest;

// Header names compare without regard to case.
struct HeaderNameLess {
  bool operator()(const std::string& a, const std::string& b) const;
};
using HttpHeaders = std::map<std::string, std::string, HeaderNameLess>;

// The one file of a multipart POST: from a file on disk or from bytes.
struct HttpFilePart {
  std::string field;         // the form key, e.g. "pic" or "file"
  std::string fileName;      // sent as the part's file name
  std::string contentType;   // e.g. "image/jpeg"
  std::string path;          // read when the request starts, when not empty
  std::string bytes;         // used when path is empty
};

enum class HttpPostFormat { UrlEncoded, Multipart };

// Reports of one request; each is optional. All on the main run loop.
class HttpRequestDelegate {
 public:
  virtual ~HttpRequestDelegate() = default;
  // The final reply's status line and headers (not those of followed redirects).
  virtual void requestDidReceiveResponseHeaders(const std::shared_ptr<HttpRequest>& request,
                                                const HttpHeaders& headers) {}
  // Body bytes arrived: `bytes` new ones, `totalBytes` of this request so far.
  virtual void requestReceivedBytes(const std::shared_ptr<HttpRequest>& request, uint64_t bytes,
                                    uint64_t totalBytes) {}
  // The reply is complete, whatever its status code.
  virtual void requestFinished(const std::shared_ptr<HttpRequest>& request) {}
  // The request failed or was cancelled: see request->error().
  virtual void requestFailed(const std::shared_ptr<HttpRequest>& request) {}
};

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
 public:
  static std::shared_ptr<HttpRequest> make(const std::string& url);
  // An http:// or https:// address (any letter case): the only kinds the client speaks.
  static bool isWebAddress(const std::string& address);
  explicit HttpRequest(std::string url);
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // ---- what to send ----
  std::string url;                 // already escaped; only http and https are sent
  std::string method = "GET";      // a POST without fields or file has an empty body
  double timeoutSeconds = 10.0;    // with no progress for this long the attempt times out
  int numberOfTimesToRetryOnTimeout = 0;
  bool shouldAttemptPersistentConnection = true;
  bool useCookiePersistence = false;   // cookies from and to the cookie file in Caches
  bool shouldContinueWhenAppEntersBackground = false;   // nothing stops transfers here

  // Form POST: fields in the given order; URL-encoded unless a file is set or
  // the format is Multipart. Setting a field or a file makes the method POST.
  HttpPostFormat postFormat = HttpPostFormat::UrlEncoded;
  std::vector<std::pair<std::string, std::string>> postValues;
  std::optional<HttpFilePart> file;

  // Download of the body to a file: the body goes to the temporary file and is
  // moved to the destination when the reply is complete with a 2xx status.
  // With resume allowed, what the temporary file already holds is asked for
  // no more (a Range request); a failed download keeps the temporary file.
  // A reply of another status is not written; its body is in responseData().
  std::string downloadDestinationPath;
  std::string temporaryFileDownloadPath;   // default: destination + ".download"
  bool allowResumeForFileDownloads = false;

  Json userInfo;          // the caller's own values, untouched by the client
  std::any userObject;    // the caller's own object, untouched by the client
  int tag = 0;
  std::weak_ptr<HttpRequestDelegate> delegate;

  void addRequestHeader(const std::string& name, const std::string& value);   // replaces
  const HttpHeaders& requestHeaders() const { return requestHeaders_; }
  void addPostValue(const std::string& key, const std::string& value);
  void setFile(const std::string& path, const std::string& contentType, const std::string& field);
  void setData(const std::string& bytes, const std::string& fileName, const std::string& contentType,
               const std::string& field);

  // ---- running it ----
  void startAsynchronous();   // outside any queue
  // Stops the transfer; a request that has not ended reports a Cancelled
  // failure on a later turn and nothing after that.
  void cancel();
  // Stops the transfer and reports nothing at all.
  void cancelWithoutReport();

  // ---- what came back ----
  int responseStatusCode() const { return statusCode_; }
  const HttpHeaders& responseHeaders() const { return responseHeaders_; }
  std::string responseHeader(const std::string& name) const;   // "" when absent
  const std::string& responseData() const { return body_; }
  const std::string& responseString() const { return body_; }  // bytes as they came (UTF-8)
  const std::string& finalUrl() const { return finalUrl_; }    // after redirects
  const HttpError& error() const { return error_; }
  uint64_t totalBytesRead() const { return bytesRead_; }       // body bytes of this request
  uint64_t partialDownloadSize() const { return resumedFrom_; }   // bytes the resume started from
  int retryCount() const { return retries_; }                  // attempts repeated on time-outs

  bool isExecuting() const { return state_ == State::Running; }
  bool isFinished() const { return state_ == State::Ended; }   // ended in any way
  bool isCancelled() const { return cancelled_; }
  std::string effectiveTemporaryPath() const;

 private:
  friend class HttpClient;
  friend class HttpQueue;
  enum class State { Ready, Running, Ended };

  // Main loop: the client's reports, and the way a queue hears of the end.
  void deliverHeaders(int status, HttpHeaders headers);
  void deliverBytes(uint64_t bytes);
  void deliverEnd(int status, HttpHeaders headers, std::string body, std::string finalUrl, HttpError error,
                  uint64_t resumedFrom, int retries);
  void endWithError(HttpError error, bool report);
  void notifyEnded(bool failed, bool report);

  HttpHeaders requestHeaders_;
  std::atomic<State> state_{State::Ready};
  std::mutex runMutex_;               // guards the start and the cancel of the transfer
  uint64_t transferId_ = 0;           // the client's id of the running transfer (under runMutex_)
  void setQueue(std::weak_ptr<HttpQueue> queue);
  std::shared_ptr<HttpQueue> queue() const;
  bool beginRunning();                // Ready -> Running; false when cancelled first
  void stop(bool report);

  mutable std::mutex queueMutex_;
  std::weak_ptr<HttpQueue> queue_;
  std::atomic<bool> silenced_{false};   // reset or cancelWithoutReport: no reports
  std::atomic<bool> cancelled_{false};

  int statusCode_ = 0;
  HttpHeaders responseHeaders_;
  std::string body_;
  std::string finalUrl_;
  HttpError error_;
  uint64_t bytesRead_ = 0;
  uint64_t resumedFrom_ = 0;
  int retries_ = 0;
};

}  // namespace kes
