/*
 * Delivers a picture's bytes to a callback, from the cache or through one request shared by
 * simultaneous loads of the same address. start() either posts a cache hit, joins a loader already
 * in flight as a follower, or becomes the leader and queues a request. The leader's delegate
 * methods store a good answer and call finish(), which reports to the leader and then to its
 * followers through complete(). self_ keeps a loader alive meanwhile, so each way of ending has to
 * reset it.
 */
#include "Platform/Net/ImageLoader.h"

#include <map>
#include <utility>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HttpQueue.h"
#include "Platform/Net/ImageCache.h"

namespace kes {

namespace {

// The loader whose request is in flight, per cache and address (main thread).
std::map<std::pair<const ImageCache*, std::string>, std::weak_ptr<ImageLoader>>& inFlight() {
  // Weak pointers, so the table does not prolong a loader's life. The cache is part of the key
  // because a leader stores only into its own.
  static std::map<std::pair<const ImageCache*, std::string>, std::weak_ptr<ImageLoader>> loaders;
  return loaders;
}

}  // namespace

std::shared_ptr<HttpQueue> ImageLoader::sharedQueue() {
  static std::shared_ptr<HttpQueue> queue = [] {
    auto q = HttpQueue::make();
    q->setMaxConcurrentOperationCount(4);
    q->go();
    return q;
  }();
  return queue;
}

std::shared_ptr<ImageLoader> ImageLoader::load(const std::string& url, Completion completion) {
  return load(url, std::move(completion), ImageCache::shared());
}

std::shared_ptr<ImageLoader> ImageLoader::load(const std::string& url, Completion completion, ImageCache& cache) {
  auto loader = std::make_shared<ImageLoader>(url, std::move(completion), cache);
  // Separate from the constructor because shared_from_this() needs an owning shared_ptr to exist
  // already.
  loader->start();
  return loader;
}

ImageLoader::ImageLoader(std::string url, Completion completion, ImageCache& cache)
    : url_(std::move(url)), completion_(std::move(completion)), cache_(cache) {}

void ImageLoader::start() {
  self_ = shared_from_this();
  if (auto bytes = cache_.bytesForUrl(url_)) {
    fromCache_ = true;
    auto self = self_;
    // Posted so that the callback does not run inside load(). A cancel() before that turn sets
    // done_, and complete() then does nothing.
    RunLoop::main().post([self, bytes = std::move(*bytes)] { self->complete(&bytes, HttpError()); });
    return;
  }
  auto& loaders = inFlight();
  const auto key = std::make_pair(&cache_, url_);
  if (auto it = loaders.find(key); it != loaders.end()) {
    // If the registered loader is gone, the lock fails and this one takes over the entry as
    // leader.
    if (auto leader = it->second.lock()) {
      leader->followers_.push_back(weak_from_this());
      leader_ = leader;
      return;
    }
  }
  loaders[key] = weak_from_this();
  request_ = HttpRequest::make(url_);
  request_->delegate = weak_from_this();
  sharedQueue()->addOperation(request_);
}

void ImageLoader::cancel() {
  if (done_) return;
  done_ = true;
  completion_ = nullptr;
  // The table entry stays too, so later loads can still join this request.
  if (request_ && hasLiveFollowers()) return;   // the request goes on for them; self_ keeps it
  leaveInFlight();
  if (request_) request_->cancelWithoutReport();
  self_.reset();
  // done_ is already set here, so the leader no longer counts this follower as waiting.
  if (auto leader = leader_.lock()) leader->dropIfNobodyWaits();
}

void ImageLoader::dropIfNobodyWaits() {
  if (!done_ || !request_ || !self_ || hasLiveFollowers()) return;
  // self_ may be the last owner; the local copy keeps the object valid until the method returns.
  auto keepAlive = self_;
  leaveInFlight();
  request_->cancelWithoutReport();
  self_.reset();
}

bool ImageLoader::hasLiveFollowers() const {
  for (const auto& weak : followers_)
    if (auto follower = weak.lock(); follower && !follower->done_) return true;
  return false;
}

void ImageLoader::leaveInFlight() {
  auto& loaders = inFlight();
  auto it = loaders.find(std::make_pair(&cache_, url_));
  // The entry may belong to another loader, for instance when a follower is cancelled, so only its
  // own is erased.
  if (it != loaders.end() && it->second.lock().get() == this) loaders.erase(it);
}

void ImageLoader::requestFinished(const std::shared_ptr<HttpRequest>& request) {
  // An empty self_ means the load has already ended, so a late report is ignored.
  if (!self_) return;
  if (request->responseStatusCode() != 200 || request->responseData().empty()) {
    finish(nullptr, HttpError::make(HttpErrorCode::Other,
                                    "the picture's server answered " + std::to_string(request->responseStatusCode())));
    return;
  }
  // Stored before anyone is told, and also when the leader was cancelled but is kept for its
  // followers.
  cache_.store(url_, request->responseData());
  finish(&request->responseData(), HttpError());
}

void ImageLoader::requestFailed(const std::shared_ptr<HttpRequest>& request) {
  if (!self_) return;
  finish(nullptr, request->error());
}

void ImageLoader::finish(const std::string* bytes, const HttpError& error) {
  auto keepAlive = self_;
  // Leaves the table before the callbacks run, so a load started from one of them cannot join a
  // request that is already over.
  leaveInFlight();
  const auto followers = std::move(followers_);
  followers_.clear();
  complete(bytes, error);
  self_.reset();
  for (const auto& weak : followers)
    if (auto follower = weak.lock()) follower->complete(bytes, error);
}

void ImageLoader::complete(const std::string* bytes, const HttpError& error) {
  if (done_) return;
  // Set before the callback, so a cancel() from inside it returns at once and a second report is
  // impossible.
  done_ = true;
  auto keepAlive = self_;
  self_.reset();
  auto completion = std::move(completion_);
  if (completion) completion(bytes, error);
}

}  // namespace kes
