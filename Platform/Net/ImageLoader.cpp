#include "Platform/Net/ImageLoader.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HttpQueue.h"
#include "Platform/Net/ImageCache.h"

namespace kes {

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
    RunLoop::main().post([self, bytes = std::move(*bytes)] { self->complete(&bytes, HttpError()); });
    return;
  }
  request_ = HttpRequest::make(url_);
  request_->delegate = weak_from_this();
  sharedQueue()->addOperation(request_);
}

void ImageLoader::cancel() {
  if (done_) return;
  done_ = true;
  completion_ = nullptr;
  if (request_) request_->cancelWithoutReport();
  self_.reset();
}

void ImageLoader::requestFinished(const std::shared_ptr<HttpRequest>& request) {
  if (done_) return;
  if (request->responseStatusCode() != 200 || request->responseData().empty()) {
    complete(nullptr, HttpError::make(HttpErrorCode::Other,
                                      "the picture's server answered " + std::to_string(request->responseStatusCode())));
    return;
  }
  cache_.store(url_, request->responseData());
  complete(&request->responseData(), HttpError());
}

void ImageLoader::requestFailed(const std::shared_ptr<HttpRequest>& request) {
  if (done_) return;
  complete(nullptr, request->error());
}

void ImageLoader::complete(const std::string* bytes, const HttpError& error) {
  if (done_) return;
  done_ = true;
  auto keepAlive = self_;
  self_.reset();
  auto completion = std::move(completion_);
  if (completion) completion(bytes, error);
}

}  // namespace kes
