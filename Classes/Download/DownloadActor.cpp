/*
 * Fetches a task's playlist, keys or segments through one request queue. A start method builds the
 * file requests; replies and failures mostly set flags and counters, and queueComplete() weighs
 * these in a fixed order when the queue ends, sending the delegate at most one end report. Segment
 * replies also drive the run: each takes its name out of its lane and out of the task's needed
 * list, then queues the lane's next segment. A pause or block sets stopped_ before it touches the
 * queue, which breaks that chain.
 */
#include "Classes/Download/DownloadActor.h"

#include <algorithm>
#include <atomic>

#include "Classes/Download/DownloadServerToken.h"
#include "Classes/Download/MediaDownloadState.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Classes/Utility/Utility_File.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UrlEscape.h"

namespace {

constexpr const char* kNameKey = "segmentName";
constexpr const char* kKeyNameKey = "keyName";
constexpr double kRefusedFilesSecondLook = 1.0;   // seconds
// Shared by all actors and read when a request is built, so a change reaches only requests made
// afterwards.
std::atomic<double> gTimeOutSeconds{DownloadActor::kDefaultTimeOutSeconds};

bool endsWith(const std::string& text, const std::string& tail) {
  // The size test comes first because the subtraction would wrap around for a text shorter than
  // the tail.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string lastPathComponent(const std::string& url) {
  auto slash = url.rfind('/');
  // A query stays on the result: "a/b.m3u8?x=1" gives "b.m3u8?x=1", which endsWith() does not
  // match with "m3u8".
  return slash == std::string::npos ? url : url.substr(slash + 1);
}

}  // namespace

std::shared_ptr<DownloadActor> DownloadActor::initWithMediaInfo(std::shared_ptr<MediaDownloadTaskInfo> mediaInfo) {
  return std::make_shared<DownloadActor>(std::move(mediaInfo));
}

DownloadActor::DownloadActor(std::shared_ptr<MediaDownloadTaskInfo> mediaInfo)
    : currentMediaInfo(std::move(mediaInfo)) {}

void DownloadActor::setTimeOutSeconds(double seconds) {
  // Zero or a negative value restores the default of 10 seconds.
  gTimeOutSeconds = seconds > 0 ? seconds : kDefaultTimeOutSeconds;
}

double DownloadActor::timeOutSeconds() { return gTimeOutSeconds; }

std::vector<std::vector<std::string>> DownloadActor::devideLargeArrayIntoSmall(const std::vector<std::string>& items,
                                                                               int n) {
  // At least one list is made, so the modulo below never divides by zero. Six items in four lists:
  // list 0 gets items 0 and 4, list 1 gets 1 and 5, lists 2 and 3 get one each.
  std::vector<std::vector<std::string>> lists(static_cast<size_t>(std::max(1, n)));
  for (size_t i = 0; i < items.size(); ++i) lists[i % lists.size()].push_back(items[i]);
  return lists;
}

void DownloadActor::initRequestQueue() {
  if (requestQueue) return;
  requestQueue = kes::HttpQueue::make();
  // The weak pointer is empty unless a shared_ptr owns the actor, so an actor must be made through
  // initWithMediaInfo() or make_shared to hear from its queue and requests.
  requestQueue->setDelegate(weak_from_this());
  requestQueue->setMaxConcurrentOperationCount(maxJobNumber);
  // One failed request ends the whole run; requestFailed() has to tell the cancels this causes
  // from those of a pause.
  requestQueue->setShouldCancelAllRequestsOnFailure(true);
  requestQueue->go();
}

// Playlist, key and segment requests all get their settings here and differ only in paths and
// retries: 7 for the playlist, 5 for a key or a segment.
std::shared_ptr<kes::HttpRequest> DownloadActor::makeFileRequest(const std::string& url,
                                                                 const std::string& destination,
                                                                 const std::string& temporary, int retries) {
  auto request = kes::HttpRequest::make(url);
  request->downloadDestinationPath = destination;
  request->temporaryFileDownloadPath = temporary;
  request->allowResumeForFileDownloads = true;
  request->shouldContinueWhenAppEntersBackground = true;
  request->numberOfTimesToRetryOnTimeout = retries;
  request->timeoutSeconds = gTimeOutSeconds;
  request->shouldAttemptPersistentConnection = true;
  request->delegate = weak_from_this();
  return request;
}

void DownloadActor::reportState(int state) {
  if (auto delegate = actionDelegate.lock()) delegate->notifyDownloadStateChanged(state);
}

void DownloadActor::downloadPlayListFile() {
  initRequestQueue();
  const MediaDownloadTaskInfo& task = *currentMediaInfo;
  downloadFolderName = task.localDirName;
  auto& paths = KesFilePathManager::sharedInstance();
  auto destination = paths.mediaFullFileName(downloadFolderName, task.M3U8FileName);
  auto temporary = paths.mediaFullFileName(downloadFolderName, kPlaylistTemporaryName);
  if (!paths.createMediaRootDirectory() || !paths.createMediaSubDirectory(downloadFolderName) || !destination ||
      !temporary) {
    kes::Log::line("Download Failed,For Creating Directory Failed! ");
    return;
  }
  auto request = makeFileRequest(task.downloadM3U8URL, *destination, *temporary, kPlaylistRetries);
  // Selects the playlist branch in requestFinished() and queueComplete(), whatever the address
  // looks like.
  currentReqIsForM3U8 = true;
  requestQueue->addOperation(request);
  reportState(MediaDownloadStateDownloading);
}

void DownloadActor::startDownloadTsFile() {
  // After a pause or block, a late start neither reports the downloading state nor queues
  // anything.
  if (stopped_) return;
  reportState(MediaDownloadStateDownloading);
  currentReqIsForM3U8 = false;
  initJobBuffer();
  initRequestQueue();
  // Queues just the first segment of each lane; handleSegmentFinished() adds the following ones.
  // With three segments needed, the fourth lane stays idle.
  for (int lane = 0; lane < kLaneCount; ++lane) addDownloadJob(lane);
}

void DownloadActor::startDownloadKeyFiles(const std::vector<LocalPlaylist::Key>& keys) {
  initRequestQueue();
  currentReqIsForKeys = true;
  const MediaDownloadTaskInfo& task = *currentMediaInfo;
  auto& paths = KesFilePathManager::sharedInstance();
  if (!paths.createMediaRootDirectory() || !paths.createMediaSubDirectory(task.localDirName)) {
    kes::Log::line("Download Failed,For Creating Directory Failed! ");
    return;
  }
  for (const auto& key : keys) {
    auto destination = paths.mediaFullFileName(task.localDirName, key.name);
    auto temporary = paths.mediaFullFileName(task.localDirName, key.name + ".temp");
    if (!destination || !temporary) continue;
    auto request = makeFileRequest(key.address, *destination, *temporary, kSegmentRetries);
    // Marks the reply as a key, so that requestFinished() counts it and never takes it for a
    // playlist or a segment.
    request->userInfo = kes::Json::object({{kKeyNameKey, key.name}});
    // queueComplete() reports the keys as complete only when this count is above zero and as many
    // good replies came in.
    ++keysAsked_;
    requestQueue->addOperation(request);
  }
  reportState(MediaDownloadStateDownloading);
}

// The lanes hold copies of the names. The task's own list shrinks only as segments arrive, so
// whatever this run leaves unfetched is still listed there for the next one.
void DownloadActor::initJobBuffer() {
  auto lists = devideLargeArrayIntoSmall(currentMediaInfo->tsNeededFileNameList, kLaneCount);
  for (int i = 0; i < kLaneCount; ++i) downloadBuffer_[i] = lists[static_cast<size_t>(i)];
}

std::vector<std::string> DownloadActor::lane(int index) const {
  if (index < 0 || index >= kLaneCount) return {};
  return downloadBuffer_[index];
}

void DownloadActor::addDownloadJob(int laneIndex) {
  // Once a pause or block has set stopped_, no report can add a request behind its cancel.
  if (stopped_ || downloadBuffer_[laneIndex].empty()) return;
  // The name stays at the front until its good reply comes. A refused reply neither removes it nor
  // queues another, so that lane stops there.
  const std::string name = downloadBuffer_[laneIndex].front();
  const MediaDownloadTaskInfo& task = *currentMediaInfo;
  auto& paths = KesFilePathManager::sharedInstance();
  auto destination = paths.mediaFullFileName(task.localDirName, name);
  auto temporary = paths.mediaFullFileName(task.localDirName, name + ".temp");
  if (!destination || !temporary) return;   // names are checked when the playlist is read
  auto request = makeFileRequest(segmentAddress(*currentMediaInfo, name), *destination, *temporary, kSegmentRetries);
  // The reply is matched by this plain name, because the request's address may be escaped or be a
  // full address from the playlist.
  request->userInfo = kes::Json::object({{kNameKey, name}});
  requestQueue->addOperation(request);
}

std::string DownloadActor::segmentAddress(MediaDownloadTaskInfo& task, const std::string& name) {
  // The name is the plain one: blanks and reserved characters are escaped for the request.
  const std::string escapedName = kes::UrlEscape::escapeComponent(name);
  auto given = task.tsAddressByName.find(name);
  if (given == task.tsAddressByName.end()) return task.downloadTsURL + escapedName;
  const std::string& line = given->second;
  // A full address replaces downloadTsURL altogether, so a segment may come from another host than
  // the rest.
  if (kes::HttpRequest::isWebAddress(line)) return kes::UrlEscape::escapeUrl(line);
  // A relative line adds only its query or fragment: "b.ts?k=2" gives downloadTsURL, the escaped
  // name and "?k=2".
  size_t query = line.find_first_of("?#");
  return task.downloadTsURL + escapedName + (query == std::string::npos ? "" : kes::UrlEscape::escapeUrl(line.substr(query)));
}

// Nothing in this class clears the flag again, so a stopped actor queues no further segment.
void DownloadActor::stopAddingRequests() { stopped_ = true; }

void DownloadActor::cancelQueue() {
  stopAddingRequests();
  if (!requestQueue || requestQueue->requestsCount() == 0) return;
  // Detached before the cancel so that the end of a cancelled queue does not come back as
  // queueFinished(). The requests keep their own delegate, so requestFailed() may still be called.
  requestQueue->setDelegate({});
  requestQueue->cancelAllOperations();
}

void DownloadActor::pauseDownload() {
  // Sent from here because cancelQueue() reports nothing and returns early when there is no queue
  // or no request in it.
  reportState(MediaDownloadStatePaused);
  cancelQueue();
}

void DownloadActor::pauseDownloadWithOutNotify() { cancelQueue(); }

// Unlike pauseDownload(), this sends no state report, and it deletes the files recorded for the
// refused reply.
void DownloadActor::blockDownload() {
  downloadBlocked = true;
  stopAddingRequests();
  if (requestQueue) requestQueue->reset();
  discardRefusedFiles();
}

void DownloadActor::discardRefusedFiles() {
  // The paths stay in the list, since the deletion is repeated later for files that turn up after
  // this pass.
  for (const auto& path : refusedFiles_) Utility_File::deleteFile(path);
}

void DownloadActor::requestDidReceiveResponseHeaders(const std::shared_ptr<kes::HttpRequest>& request,
                                                     const kes::HttpHeaders& headers) {
  auto server = headers.find("Server");
  if (server == headers.end() || DownloadServerToken::accepts(&server->second)) return;
  // Both paths must be recorded before blockDownload(), which deletes what the list holds at that
  // moment.
  refusedFiles_.push_back(request->effectiveTemporaryPath());
  refusedFiles_.push_back(request->downloadDestinationPath);
  blockDownload();
  // The cancel reaches the transfer's thread later: a reply complete by then
  // may still be moved into place. Look again once that has surely happened.
  std::weak_ptr<DownloadActor> weakSelf = weak_from_this();
  // The timer does not keep the actor alive: if it is gone within the second, this later pass does
  // nothing.
  kes::RunLoop::main().schedule(kRefusedFilesSecondLook, false, [weakSelf] {
    if (auto self = weakSelf.lock()) self->discardRefusedFiles();
  });
}

void DownloadActor::requestFinished(const std::shared_ptr<kes::HttpRequest>& request) {
  const kes::Json* given = kes::JsonValue::find(request->userInfo, kNameKey);
  const bool segment = given && given->is_string();
  int status = request->responseStatusCode();
  // A refused status still counts as a finished request, so it arrives here and not in
  // requestFailed(). 206 is the answer to a resumed request, carrying only the rest of the file.
  if (status != 200 && status != 206) {
    isNetWorkRedirector = true;
    // Remembered past the next success: the episode is not complete without it.
    if (segment) failedSegments_.push_back(given->get<std::string>());
    return;
  }
  isNetWorkRedirector = false;
  if (kes::JsonValue::find(request->userInfo, kKeyNameKey)) {
    ++keysFetched_;
    return;
  }
  std::string name = segment ? given->get<std::string>() : lastPathComponent(request->url);
  // The flag covers playlist addresses that do not end in "m3u8", for example those with a query.
  if (!segment && (currentReqIsForM3U8 || endsWith(name, "m3u8"))) {
    m3u8ReqFinishedJustNow = true;
    kes::Log::line("m3u8file requestFinished!");
  } else if (segment || endsWith(name, "ts")) {
    m3u8ReqFinishedJustNow = false;
    handleSegmentFinished(request, name);
  }
}

void DownloadActor::handleSegmentFinished(const std::shared_ptr<kes::HttpRequest>& request,
                                          const std::string& name) {
  MediaDownloadTaskInfo& task = *currentMediaInfo;
  task.downloadedTSNum += 1;
  // A resumed segment counts whole: its earlier part was never counted.
  task.downloadedSize += static_cast<double>(request->partialDownloadSize() + request->totalBytesRead());
  if (!task.tsNeededFileNameList.empty()) {
    // Only the lane that held the name goes on to its next segment. A name found in no lane leaves
    // the needed list as it is and queues nothing.
    int found = -1;
    for (int i = 0; i < kLaneCount && found < 0; ++i) {
      auto& lane = downloadBuffer_[i];
      if (auto it = std::find(lane.begin(), lane.end(), name); it != lane.end()) {
        lane.erase(it);
        found = i;
      }
    }
    if (found >= 0) {
      auto& needed = task.tsNeededFileNameList;
      if (auto it = std::find(needed.begin(), needed.end(), name); it != needed.end()) needed.erase(it);
      addDownloadJob(found);
    }
  }
  // Told last, when the counters, the needed list and the lane already reflect this segment.
  if (auto delegate = actionDelegate.lock()) {
    delegate->notifyTsDownloadComplete();
    delegate->UpdateDownloadProgress(0, 0);
  }
}

void DownloadActor::requestFailed(const std::shared_ptr<kes::HttpRequest>& request) {
  const kes::HttpError& error = request->error();
  // Set for cancels too, so queueComplete() has to test the more specific flags before this one.
  requestFailedFlag = true;
  kes::Log::format("download requestFailed!，%s,request url=%s", error.description.c_str(), request->url.c_str());
  // Stays set for the run, so the requests cancelled after the failed write have their partial
  // files recorded as well.
  if (error.code == kes::HttpErrorCode::FileError) storageFailed = true;
  // Once the disk refused a write, the partial files of the run only take room.
  if (storageFailed) unfinishedFiles_.push_back(request->effectiveTemporaryPath());
  switch (error.code) {
    case kes::HttpErrorCode::ConnectionFailure:
      kes::Log::line("NetWork connection failure!");
      connectionFailed = true;
      break;
    case kes::HttpErrorCode::TimedOut:
      connectionTimeOut = true;
      kes::Log::line("Download network timeout");
      break;
    case kes::HttpErrorCode::Cancelled:
      // The queue cancels the rest after any failure: only a cancel of ours is a pause.
      if (!connectionTimeOut && !connectionFailed && !otherFailure_) {
        downloadPaused = true;
        kes::Log::line("The request was cancelled");
      }
      break;
    default:
      // A file error ends up here too, which keeps the cancels that follow it from being taken for
      // a pause.
      otherFailure_ = true;
      break;
  }
}

void DownloadActor::queueReceivedBytes(kes::HttpQueue&, uint64_t, uint64_t totalBytes) { setProgress(totalBytes); }

void DownloadActor::setProgress(uint64_t queueBytesSoFar) {
  // While the latest reply was a refused one, the byte count is not passed on to the task.
  if (isNetWorkRedirector) {
    currentMediaInfo->clearSpeedBuffer();
  } else {
    currentMediaInfo->setQueueTotalSize(queueBytesSoFar);
  }
}

void DownloadActor::queueFinished(kes::HttpQueue&) { queueComplete(); }

bool DownloadActor::everySegmentFetched() const {
  MediaDownloadTaskInfo& task = *currentMediaInfo;
  // The count may be one short, 9 of 10 for instance, but the needed list must be empty as well.
  if (!failedSegments_.empty() || task.downloadedTSNum < task.tsNumAccrodingToM3U8 - 1) return false;
  return task.tsNeededFileNameList.empty();
}

void DownloadActor::endIncomplete() {
  if (auto delegate = actionDelegate.lock()) delegate->notifyRunEndedIncomplete();
}

void DownloadActor::removeUnfinishedFiles() {
  for (const auto& path : unfinishedFiles_) Utility_File::deleteFile(path);
  unfinishedFiles_.clear();
}

void DownloadActor::queueComplete() {
  auto delegate = actionDelegate.lock();
  // Several flags can be set at once, so the order of these tests decides the outcome. A failed
  // write comes first: reported as a lost connection, it would lead to a retry on the same full
  // disk.
  if (storageFailed) {
    kes::Log::line("Download stopped: a file could not be written");
    removeUnfinishedFiles();
    if (delegate) delegate->notifyStorageFailed();
    return;
  }
  if (connectionTimeOut || connectionFailed) {
    kes::Log::line("connectionTimeOut || downloadPause || connectionFailed Causes queueComplete");
    // Nothing runs any more: the task tries again later, or fails.
    endIncomplete();
    return;
  }
  // Ends without a report to the delegate. Lost connections and time-outs were handled above, so
  // they win over a pause in the same run.
  if (downloadPaused) {
    kes::Log::line("connectionTimeOut || downloadPause || connectionFailed Causes queueComplete");
    return;
  }
  // Tested before the refused status below, so that a refused key is reported as a key failure and
  // not as an incomplete run. Three keys asked and two fetched counts as refused.
  if (currentReqIsForKeys) {
    bool everyKey = keysAsked_ > 0 && keysFetched_ == keysAsked_;
    kes::Log::line(everyKey ? "key queueComplete" : "key request refused");
    if (delegate) everyKey ? delegate->notifyKeysDownloadComplete() : delegate->notifyKeyDownloadFailed();
    return;
  }
  if (isNetWorkRedirector) {
    kes::Log::line("请求被重定向！isNetWorkredirector == YES");
    endIncomplete();
    return;
  }
  // Only failures that are no failed write, time-out, lost connection or pause get this far.
  if (requestFailedFlag) {
    ++requesetFailedTimes;
    kes::Log::line("Http request Failed!");
    endIncomplete();
    return;
  }
  // An empty queue does not prove success. If one lane's segment was refused and another lane's
  // reply then succeeded, isNetWorkRedirector is false again, but failedSegments_ still makes this
  // test fail and the run ends incomplete.
  if (!currentReqIsForM3U8 && everySegmentFetched()) {
    kes::Log::line("media ts queueComplete!");
    if (delegate) delegate->notifymediaDownloadComplete();
  } else if (currentReqIsForM3U8 && m3u8ReqFinishedJustNow) {
    kes::Log::line("m3u8 queueComplete");
    if (delegate) delegate->notifyM3u8DownloadComplete();
  } else {
    kes::Log::line("queue complete by unkown error!");
    endIncomplete();
  }
}
