// Loads one remote picture's bytes: from the image cache when it has them,
// else through the HTTP client (a shared queue of a few parallel requests),
// storing what arrives with status 200. The result is handed to the callback
// on the main run loop on a later turn, cache hits included; after cancel()
// nothing is handed over. A load runs once. Loads of one address through one
// cache while a request for it is in flight share that request: the first
// asks, the others hear its result (it keeps asking for them when it is
// cancelled itself).
// Thread: start and cancel on the main loop. The loader keeps itself alive
// until it has reported or been cancelled.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Net/HttpError.h"
#include "Platform/Net/HttpRequest.h"

namespace kes {

class HttpQueue;
class ImageCache;

class ImageLoader : public HttpRequestDelegate, public std::enable_shared_from_this<ImageLoader> {
 public:
  // bytes is set on success; error tells why otherwise.
  using Completion = std::function<void(const std::string* bytes, const HttpError& error)>;

  static std::shared_ptr<ImageLoader> load(const std::string& url, Completion completion);
  static std::shared_ptr<ImageLoader> load(const std::string& url, Completion completion, ImageCache& cache);

  ImageLoader(std::string url, Completion completion, ImageCache& cache);
  void cancel();
  const std::string& url() const { return url_; }
  bool fromCache() const { return fromCache_; }

  // The queue all loaders share.
  static std::shared_ptr<HttpQueue> sharedQueue();

  void requestFinished(const std::shared_ptr<HttpRequest>& request) override;
  void requestFailed(const std::shared_ptr<HttpRequest>& request) override;

 private:
  void start();
  void complete(const std::string* bytes, const HttpError& error);
  // The end of this loader's request: its own report, then its followers'.
  void finish(const std::string* bytes, const HttpError& error);
  bool hasLiveFollowers() const;
  void leaveInFlight();
  // A cancelled leader kept for its followers lets its request go once the
  // last of them is cancelled too.
  void dropIfNobodyWaits();

  std::string url_;
  Completion completion_;
  ImageCache& cache_;
  std::shared_ptr<HttpRequest> request_;
  std::shared_ptr<ImageLoader> self_;   // alive until reported or cancelled
  std::vector<std::weak_ptr<ImageLoader>> followers_;   // loads of the same address waiting on request_
  std::weak_ptr<ImageLoader> leader_;                   // the load whose request this one waits on
  bool fromCache_ = false;
  bool done_ = false;
};

}  // namespace kes
