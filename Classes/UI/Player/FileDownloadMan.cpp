/*
 * Spreads a list of files over lanes and keeps at most one request per lane in a shared queue:
 * when a request succeeds, its file leaves the front of the lane and the next one is queued. The
 * request's tag carries the lane number, which is how a report finds its file again. Failures are
 * gathered in flags, and queueFinished reads them to decide whether the delegate hears that the
 * run is complete. After blockDownload, startDownload does nothing.
 */
#include "Classes/UI/Player/FileDownloadMan.h"

#include <cstdio>

#include "Classes/Utility/FileMD5CheckSum.h"
#include "Classes/Utility/Utility_File.h"
#include "Platform/Foundation/Log.h"

namespace {

// The percent sign is not in the set, so an address that is already escaped is not escaped twice:
// "%20" passes through unchanged, while a plain space becomes "%20".
bool mustEscape(unsigned char c) {
  if (c <= 0x20 || c >= 0x7f) return true;
  switch (c) {
    case '"': case '<': case '>': case '\\': case '^': case '`': case '{': case '|': case '}':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::shared_ptr<FileDownloadMan> FileDownloadMan::initWithFileList(std::vector<FileDownloadingEntity> fileList) {
  return std::make_shared<FileDownloadMan>(std::move(fileList));
}

FileDownloadMan::FileDownloadMan(std::vector<FileDownloadingEntity> fileList) : fileList_(std::move(fileList)) {}

std::string FileDownloadMan::escapedUrl(const std::string& url) {
  std::string escaped;
  // Read as unsigned, because a negative char would be printed below as more than two hex digits.
  for (unsigned char c : url) {
    if (!mustEscape(c)) {
      escaped += static_cast<char>(c);
      continue;
    }
    // Room for three characters and the closing zero: the byte 0xE4 gives "%E4".
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", c);
    escaped += hex;
  }
  return escaped;
}

std::vector<FileDownloadingEntity> FileDownloadMan::downloadBuffer(int lane) const {
  if (lane < 0 || lane >= kLaneCount) return {};
  return downloadBuffers_[lane];
}

void FileDownloadMan::startDownload() {
  if (downloadBlocked_) return;
  for (auto& lane : downloadBuffers_) lane.clear();
  // Round robin: with three lanes, files 0 to 6 land as 0, 3, 6 in the first, 1, 4 in the second
  // and 2, 5 in the third. maxJobNumber must be from 1 to kLaneCount, since it is the divisor here
  // and the lanes are a fixed array.
  for (size_t i = 0; i < fileList_.size(); ++i) downloadBuffers_[i % maxJobNumber].push_back(fileList_[i]);
  if (!queue_) {
    queue_ = kes::HttpQueue::make();
    // weak_from_this() gives a usable pointer only when a shared_ptr owns this object, which
    // initWithFileList provides.
    queue_->setDelegate(weak_from_this());
    queue_->setMaxConcurrentOperationCount(maxJobNumber);
    queue_->setShouldCancelAllRequestsOnFailure(true);
  }
  // Every first request is in before the queue goes, so a quick failure
  // cannot end the queue while later lanes are still being queued.
  for (int lane = 0; lane < maxJobNumber; ++lane) queueFirstOfLane(lane);
  queue_->go();
}

std::shared_ptr<kes::HttpRequest> FileDownloadMan::requestFor(const FileDownloadingEntity& file, int lane) {
  auto request = kes::HttpRequest::make(escapedUrl(file.urlString));
  request->downloadDestinationPath = file.savingPath;
  request->temporaryFileDownloadPath = file.savingPath + ".temp";
  request->allowResumeForFileDownloads = true;
  request->shouldContinueWhenAppEntersBackground = true;
  request->shouldAttemptPersistentConnection = true;
  request->numberOfTimesToRetryOnTimeout = 5;
  request->tag = lane;
  request->delegate = weak_from_this();
  return request;
}

void FileDownloadMan::queueFirstOfLane(int lane) {
  // An empty lane queues nothing; this is how a lane ends, and why fewer files than lanes do no
  // harm.
  if (downloadBuffers_[lane].empty() || !queue_) return;
  queue_->addOperation(requestFor(downloadBuffers_[lane].front(), lane));
}

// A material listed without a checksum has nothing to be checked against;
// deleting it would fetch it again on every run and never let it play.
void FileDownloadMan::checkFile(const FileDownloadingEntity& file) {
  if (!file.needMD5CheckSum || file.checkSum.empty()) return;
  auto md5 = FileMD5CheckSum::caculateMD5OfFile(file.savingPath);
  // A file whose MD5 cannot be had counts as a mismatch. The comparison is exact, so the case of
  // the hex digits matters.
  if (!md5 || *md5 != file.checkSum) Utility_File::deleteFile(file.savingPath);
}

void FileDownloadMan::requestFinished(const std::shared_ptr<kes::HttpRequest>& request) {
  const int lane = request->tag;
  if (lane < 0 || lane >= kLaneCount || downloadBuffers_[lane].empty()) return;
  // A copy, because the erase below would leave a reference to the front naming the next file, or
  // none.
  const FileDownloadingEntity file = downloadBuffers_[lane].front();
  checkFile(file);
  const int status = request->responseStatusCode();
  // 206 is the answer to a resumed download. Any other status leaves the file at the front and
  // queues nothing more for this lane.
  if (status != 200 && status != 206) {
    isNetWorkRedirector_ = true;
    return;
  }
  isNetWorkRedirector_ = false;
  downloadBuffers_[lane].erase(downloadBuffers_[lane].begin());
  queueFirstOfLane(lane);
  if (auto delegate = stateDelegate.lock()) delegate->onOneFileDownloadedComplete(file);
}

void FileDownloadMan::requestFailed(const std::shared_ptr<kes::HttpRequest>& request) {
  requestFailed_ = true;
  const kes::HttpError& error = request->error();
  kes::Log::format("download requestFailed!，%s,request url=%s", error.description.c_str(), request->url.c_str());
  switch (error.code) {
    case kes::HttpErrorCode::ConnectionFailure:
      connectionFailed_ = true;
      kes::Log::line("NetWork connection failure!");
      break;
    case kes::HttpErrorCode::TimedOut:
      connectionTimeOut_ = true;
      kes::Log::line("Download network timeout");
      break;
    case kes::HttpErrorCode::Cancelled:
      // The queue cancels its other requests after a failure, so a cancellation that follows a
      // timeout or a lost connection is a result of that and does not count as a pause.
      if (!connectionTimeOut_ && !connectionFailed_) {
        downloadPaused_ = true;
        kes::Log::line("The request was cancelled");
      }
      break;
    default:
      break;
  }
}

void FileDownloadMan::queueFinished(kes::HttpQueue&) {
  if (connectionTimeOut_ || connectionFailed_ || downloadPaused_) {
    kes::Log::line("connectionTimeOut || downloadPause || connectionFailed Causes queueComplete");
    return;
  }
  if (isNetWorkRedirector_) {
    kes::Log::line("请求被重定向！isNetWorkredirector == YES");
    return;
  }
  // Catches failures with other error codes, which set no flag but this one.
  if (requestFailed_) return;
  if (auto delegate = stateDelegate.lock()) delegate->onTaskQueueComplete();
}

void FileDownloadMan::pauseDownload() {
  auto running = queue();
  if (!running || running->requestsCount() == 0) return;
  // The second pass catches a request a finishing one queued meanwhile.
  running->cancelAllOperations();
  running->cancelAllOperations();
}

void FileDownloadMan::blockDownload() {
  downloadBlocked_ = true;
  if (auto running = queue_) running->reset();
}
