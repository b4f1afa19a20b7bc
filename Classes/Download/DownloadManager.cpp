/*
 * Keeps the queue of episode downloads in memory, in step with database rows, folders on disk and
 * a count of reserved megabytes. loadAllTasks() comes first: it rebuilds the list, and addATask()
 * takes no task until it has run. A new task is stored as a row, wrapped by makeUnit() and then
 * started or left waiting. Units report back through the weak delegate set in makeUnit(), and a
 * pause, failure or completion leads to downloadNextTask(). The running slot has no variable of
 * its own: it is the first listed task whose state reads downloading, so a wrong state misleads
 * the whole queue.
 */
#include "Classes/Download/DownloadManager.h"

#include <algorithm>
#include <cmath>

#include "Classes/Download/DBServiceMediaDownload.h"
#include "Classes/Download/DiskCapacity.h"
#include "Classes/Download/MediaDownloadState.h"
#include "Classes/Download/KesNotifier.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Foundation/ThreadCheck.h"

namespace {
constexpr const char* kUnknown = "Unknown";

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Whole MB of a size that may come from a server: negative or NaN is 0.
double usableSize(double megabytes) { return std::isfinite(megabytes) && megabytes > 0 ? megabytes : 0; }
// Casting a double beyond the uint64_t range is undefined, so sizes from 1.8e19 up give UINT64_MAX
// instead. Fractions are dropped: 350.7 gives 350.
uint64_t wholeMegabytes(double megabytes) {
  double size = usableSize(megabytes);
  return size >= 1.8e19 ? UINT64_MAX : static_cast<uint64_t>(size);
}

void defaultIfEmpty(std::string& text) {
  if (text.empty()) text = kUnknown;
}

}  // namespace

DownloadManager& DownloadManager::sharedInstance() {
  // A function-local static is made once, under the compiler's own lock.
  static DownloadManager* instance = new DownloadManager();
  return *instance;
}

// The deleter of self_ does nothing, because the pointer exists just so that weak_ptr delegates
// can be made from the singleton. sharedInstance() never deletes the object, so those handles do
// not expire.
DownloadManager::DownloadManager()
    : self_(this, [](DownloadManager*) {}),
      localPlay_(std::make_shared<DownloadManagerLocalPlay>(*this)) {}

void DownloadManager::listenToNetworkChanges() {
  CurrentNetType::setDownloadDelegate(std::weak_ptr<DownloadNetTypeDelegate>(self_));
}

void DownloadManager::resetForTesting() {
  for (auto& unit : mediaDownloadUnitsList)
    if (unit->currentDownloader) unit->currentDownloader->blockDownload();
  mediaDownloadUnitsList.clear();
  if (checkTaskQueueTimer_) checkTaskQueueTimer_->invalidate();
  checkTaskQueueTimer_.reset();
  loaded_ = false;
  blocked_ = false;
  isNetWorkAccessable = true;
  report_ = reportManager_;
  // A fresh helper also drops any preview bookkeeping. A switch-back timer that is still pending
  // holds the old helper weakly and does not keep it alive.
  localPlay_ = std::make_shared<DownloadManagerLocalPlay>(*this);
}

std::shared_ptr<MediaDownloadUnit> DownloadManager::makeUnit(std::shared_ptr<MediaDownloadTaskInfo> task) {
  auto unit = MediaDownloadUnit::init();
  unit->setMediaTaskInfo(std::move(task));
  unit->setDlStateDelegate(std::weak_ptr<DlTaskStateDelegate>(self_));
  return unit;
}

// The task counts as downloading from here on, before its segment run's
// set-up thread says so: the next start cannot take its slot meanwhile.
void DownloadManager::startUnit(const std::shared_ptr<MediaDownloadUnit>& unit) {
  unit->setMediaDownloadState(MediaDownloadStateDownloading);
  unit->downloadUncompletedTS();
}

// The order matters: rows are listed first so that listFoldersWithoutRows() can tell which folders
// are already named, and the reserved space is summed after both. Calling it again rebuilds the
// list from the database.
void DownloadManager::loadAllTasks() {
  KES_CHECK_MAIN_THREAD();
  KES_LOG_TRACE();
  mediaDownloadUnitsList.clear();
  for (const auto& row : DBServiceMediaDownload::sharedInstance().allTaskRecords())
    mediaDownloadUnitsList.push_back(makeUnit(MediaDownloadTaskInfo::createFromBaseInfoEntity(*row)));
  listFoldersWithoutRows();
  double reserved = 0;
  for (const auto& unit : mediaDownloadUnitsList) {
    unit->loadUnCompletedTSFileName();
    // The running sum stays whole, so each task adds its own whole megabytes: sizes 1.6 and 1.6
    // reserve 1 + 1 = 2, not 3. That matches the per-task amounts addATask() applies and
    // deleteTask() releases.
    reserved = std::trunc(reserved + usableSize(unit->mediaTaskInfo->mediaSize));
  }
  DiskCapacity::sharedInstance().initKesLogicalCapacity(wholeMegabytes(reserved));
  loaded_ = true;
  // A task stored as downloading was interrupted by the last exit and goes before the waiting
  // ones.
  auto resume = getDownloadingTask();
  if (!resume) resume = getFirstWaittingTask();
  auto disk = DiskCapacity::fileSystemAttributes();
  if (resume && disk && (disk->systemFreeSize >> 20) == 0) {
    // Less than 1 MB free: the disk that stopped it (perhaps before its state
    // could be stored) is still full. Resuming would only fail again.
    resume->stopForSpace();
  } else if (resume) {
    startUnit(resume);
  }
  // A second load must not leave two timers running, or the queue events would arrive twice per
  // period.
  if (checkTaskQueueTimer_) checkTaskQueueTimer_->invalidate();
  checkTaskQueueTimer_ = kes::RunLoop::main().schedule(kCheckTaskQueueSeconds, true, [] {
    DownloadManager::sharedInstance().checkTaskBreath();
  });
}

// A task folder on disk that no row names (its row was lost with a damaged
// database, or never written): listed as a task of its own, named by its
// folder, so the user sees it and can delete it. Complete when its playlist
// and every segment are there; else failed, as its addresses are gone.
void DownloadManager::listFoldersWithoutRows() {
  auto& paths = KesFilePathManager::sharedInstance();
  std::vector<std::string> folders;
  for (const auto& root : {paths.mediaRootDirectory(), paths.mediaRootDirectoryOther()}) {
    for (const auto& name : kes::FileManager::list(root)) {
      // The folder name becomes the task's hash ID and directory name, so it has to pass the same
      // test as an ID given to addATask().
      if (!kes::FileManager::isDirectory(kes::FileManager::join(root, name)) || !isUsableHashId(name)) continue;
      // A name may exist under both roots; the search in folders lists it once. The check below
      // also covers a task whose directory name differs from its hash ID.
      if (getAUnitFromDownloadList(name) || std::find(folders.begin(), folders.end(), name) != folders.end()) continue;
      bool named = std::any_of(mediaDownloadUnitsList.begin(), mediaDownloadUnitsList.end(),
                               [&](const auto& unit) { return unit->mediaTaskInfo->localDirName == name; });
      if (!named) folders.push_back(name);
    }
  }
  if (folders.empty()) return;
  DBServiceMediaDownload::Records rows;
  for (const auto& name : folders) {
    auto task = recoveredTask(name);
    rows.push_back(task->baseInfoEntity());
    kes::Log::format("Download folder without a row listed: %s", name.c_str());
    mediaDownloadUnitsList.push_back(makeUnit(task));
  }
  // A failed store is logged and no more: the tasks stay listed for this run, and the next load
  // finds the folders without rows again.
  if (!DBServiceMediaDownload::sharedInstance().addDownloadTasks(rows))
    kes::Log::line("Rows of the listed download folders not stored");
}

std::shared_ptr<MediaDownloadTaskInfo> DownloadManager::recoveredTask(const std::string& folderName) {
  auto& paths = KesFilePathManager::sharedInstance();
  // The first root wins when both hold the folder. The second path is dereferenced unchecked, so
  // the caller must pass a name it has just seen under one of the roots.
  std::string folder = paths.ifMediaExists(folderName) ? *paths.mediaSubDirectoryPath(folderName)
                                                       : *paths.mediaSubDirectoryPathOther(folderName);
  const std::vector<std::string> files = kes::FileManager::list(folder);
  auto task = std::make_shared<MediaDownloadTaskInfo>();
  task->hashID = task->localDirName = task->mediaName = folderName;
  task->mediaID = task->mediaType = task->downloadM3U8URL = task->downloadTsURL = task->imageURL = kUnknown;
  task->M3U8FileName = kUnknown;
  task->timeWhenDownloadStart = task->timeWhenStateChanges = MediaDownloadUnit::getCurrentTime();
  uint64_t bytes = 0;
  for (const auto& file : files) {
    bytes += kes::FileManager::fileSize(kes::FileManager::join(folder, file)).value_or(0);
    if (task->M3U8FileName == kUnknown && endsWith(file, ".m3u8")) task->M3U8FileName = file;
  }
  task->downloadedSize = static_cast<double>(bytes);
  // downloadedSize is in bytes while mediaSize is in megabytes, hence the division: 52428800 bytes
  // give 50.
  task->mediaSize = static_cast<double>(bytes) / 1048576.0;
  int total = 0;
  int present = 0;
  if (task->M3U8FileName != kUnknown) {
    auto text = kes::FileManager::readFile(kes::FileManager::join(folder, task->M3U8FileName)).value_or("");
    for (const auto& segment : MediaDownloadUnit::segmentNamesInPlaylist(text)) {
      ++total;
      if (std::find(files.begin(), files.end(), segment) != files.end()) ++present;
    }
  }
  // A missing, unreadable or empty playlist leaves total at 0 and must not count as complete. With
  // 3 of 4 segments on disk the task is failed at 0.75; with 4 of 4 it is complete at 1.
  bool complete = total > 0 && present == total;
  task->tsNumAccrodingToM3U8 = total;
  task->downloadedTSNum = present;
  task->downloadedPercents = total > 0 ? static_cast<double>(present) / total : 0;
  task->downloadState = complete ? MediaDownloadStateComplete : MediaDownloadStateFailed;
  return task;
}

// For the three series types the name "Show" with task ID "12" becomes "Show 12". Other types, and
// a series without a task ID, keep the plain name.
std::string DownloadManager::prepareMediaName(const std::string& mediaName, const std::string& mediaType,
                                              const std::string& taskId) {
  if (mediaType == "variety" || mediaType == "tv" || mediaType == "cartoon") {
    if (taskId.empty()) return mediaName;
    return mediaName + " " + taskId;
  }
  return mediaName;
}

std::string DownloadManager::segmentBaseAddress(const std::string& playlistUrl) {
  return playlistUrl.substr(0, playlistUrl.rfind('/') + 1);
}

bool DownloadManager::isUsableHashId(const std::string& hashId) {
  return KesFilePathManager::isSafeName(hashId) && hashId.find('\\') == std::string::npos;
}

// Refusals come before anything is stored or listed, so a false return leaves the queue as it was.
// The space check is first and is the one refusal that prompts the user: 500 MB wanted with 350
// free shows a shortage of 150.
bool DownloadManager::addATask(const MediaBaseInfo& info) {
  KES_CHECK_MAIN_THREAD();
  const double size = usableSize(info.mediaSize);
  const uint64_t freeMegabytes = DiskCapacity::sharedInstance().freeLogicalCapacity();
  if (size > static_cast<double>(freeMegabytes)) {
    auto shortage = static_cast<uint64_t>((size - static_cast<double>(freeMegabytes)) * 1024 * 1024);
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NoDiskRoom, static_cast<double>(shortage >> 20));
    return false;
  }
  if (!loaded_ || !isUsableHashId(info.hashId)) return false;
  if (isMovieInDownloadList(info.hashId)) return false;
  // Read before the new task exists, since it decides both the stored state and whether the unit
  // starts now.
  const bool someDownloading = isDownloadingNow();

  auto task = std::make_shared<MediaDownloadTaskInfo>();
  task->hashID = info.hashId;
  task->mediaName = prepareMediaName(info.mediaName, info.mediaType, info.taskId);
  task->mediaID = info.mediaId;
  task->mediaType = info.mediaType;
  task->taskID = info.taskId;
  task->downloadM3U8URL = info.downloadURL;
  task->localDirName = info.hashId;
  task->mediaSize = size;
  task->imageURL = info.imageURL;
  task->timeWhenDownloadStart = MediaDownloadUnit::getCurrentTime();
  // Defaults are filled in after prepareMediaName() has used the raw task ID; the other way round,
  // a series without one would be shown with "Unknown" after its name.
  for (std::string* text : {&task->mediaName, &task->mediaID, &task->mediaType, &task->taskID,
                            &task->downloadM3U8URL, &task->localDirName, &task->imageURL})
    defaultIfEmpty(*text);

  // The address itself must end in ".m3u8"; one with a query after it is refused. Without a "/"
  // the whole address is taken as the file name.
  const std::string file = info.downloadURL.substr(info.downloadURL.rfind('/') + 1);
  if (!endsWith(file, ".m3u8")) {
    kes::Log::line("M3U8 URL Error!");
    return false;
  }
  task->M3U8FileName = file;
  task->downloadTsURL = segmentBaseAddress(info.downloadURL);
  task->downloadState = someDownloading ? MediaDownloadStateWaiting : MediaDownloadStateDownloading;
  task->timeWhenStateChanges = task->timeWhenDownloadStart;
  // A task without its row would be lost at the next start: refuse it.
  if (!DBServiceMediaDownload::sharedInstance().addDownloadTask(*task->baseInfoEntity())) {
    kes::Log::format("Download task not stored: %s", info.hashId.c_str());
    return false;
  }
  auto unit = makeUnit(task);
  // Listed before it starts, because the delegate callbacks find the running task by searching the
  // list.
  mediaDownloadUnitsList.push_back(unit);
  if (!someDownloading) {
    unit->startDownload();
    if (auto events = queueEvents_.lock()) events->addNewTaskAndTurnToDownloading();
  }
  // This must be the same whole-megabyte amount that deleteTask() gives back, or the count of free
  // space would drift.
  DiskCapacity::sharedInstance().applyKesLogicalCapacity(wholeMegabytes(size));
  if (auto report = report_.lock()) report->onAddingNewTask(info.hashId, info.mediaId);
  KesNotifier::showTaskAdded(task->mediaName);
  return true;
}

// With the slot taken, a task that is neither downloading nor waiting joins the queue at its
// existing place in the list. With the slot free it starts at once, even if other tasks are
// waiting ahead of it.
void DownloadManager::startTask(const std::string& hashId) {
  KES_CHECK_MAIN_THREAD();
  auto unit = getAUnitFromDownloadList(hashId);
  if (!unit) return;
  int state = unit->mediaTaskInfo->downloadState;
  if (isDownloadingNow()) {
    if (state != MediaDownloadStateDownloading && state != MediaDownloadStateWaiting)
      unit->setMediaDownloadState(MediaDownloadStateWaiting);
    return;
  }
  startUnit(unit);
}

void DownloadManager::pauseTask(const std::string& hashId) {
  KES_CHECK_MAIN_THREAD();
  auto unit = getAUnitFromDownloadList(hashId);
  if (!unit || unit->mediaTaskInfo->downloadState == MediaDownloadStatePaused) return;
  unit->pauseDownload();
}

// The folder goes first: if it cannot be removed, the row, the reserved space and the list entry
// all stay, so the user can try again. The local unit pointer keeps the task reference valid after
// the list lets go of it.
void DownloadManager::deleteTask(const std::string& hashId) {
  KES_CHECK_MAIN_THREAD();
  auto unit = getAUnitFromDownloadList(hashId);
  if (!unit) return;
  MediaDownloadTaskInfo& task = *unit->mediaTaskInfo;
  if (task.downloadState == MediaDownloadStateDownloading) unit->pauseDownload();
  if (!KesFilePathManager::sharedInstance().deleteMediaItem(task.localDirName)) return;
  DBServiceMediaDownload::sharedInstance().deleteATask(task.hashID);
  DiskCapacity::sharedInstance().releaseKesLogicalCapacity(wholeMegabytes(task.mediaSize));
  if (unit->currentDownloader) unit->currentDownloader->blockDownload();
  // Runs may still be finishing on other threads, so they are cut off from the unit, and the unit
  // from this manager, before it leaves the list.
  for (const auto& run : {unit->currentDownloader, unit->tsFileDownloader, unit->playListDownloader})
    if (run) run->actionDelegate.reset();
  unit->setDlStateDelegate({});
  std::erase(mediaDownloadUnitsList, unit);
  // Posted after the erase, so observers that query the list no longer see the task.
  kes::NotificationCenter::defaultCenter().post(kTaskDeletedNotification);
}

std::vector<MediaDownloadDisplayInfo> DownloadManager::queryTaskDisplayInfo() const {
  KES_CHECK_MAIN_THREAD();
  std::vector<MediaDownloadDisplayInfo> list;
  for (const auto& unit : mediaDownloadUnitsList) {
    const MediaDownloadTaskInfo& task = *unit->mediaTaskInfo;
    // The values are given by position and must follow the field order of
    // MediaDownloadDisplayInfo.
    list.push_back({task.hashID, task.mediaID, task.mediaName, task.mediaType, task.imageURL,
                    task.speedDiscription(), task.downloadState, task.mediaSize, task.downloadedSize,
                    task.downloadedPercents});
  }
  return list;
}

std::shared_ptr<MediaDownloadUnit> DownloadManager::getDownloadingTask() const {
  for (const auto& unit : mediaDownloadUnitsList)
    if (unit->mediaTaskInfo->downloadState == MediaDownloadStateDownloading) return unit;
  return nullptr;
}

std::shared_ptr<MediaDownloadUnit> DownloadManager::getFirstWaittingTask() const {
  for (const auto& unit : mediaDownloadUnitsList)
    if (unit->mediaTaskInfo->downloadState == MediaDownloadStateWaiting) return unit;
  return nullptr;
}

std::shared_ptr<MediaDownloadUnit> DownloadManager::getAUnitFromDownloadList(const std::string& hashId) const {
  // An empty ID matches nothing, so callers may pass one on unchecked and get null.
  if (hashId.empty()) return nullptr;
  for (const auto& unit : mediaDownloadUnitsList)
    if (unit->mediaTaskInfo->hashID == hashId) return unit;
  return nullptr;
}

void DownloadManager::downloadNextTask() {
  // Ending a preview comes first, as it may restart the task that the preview displaced. That task
  // then fills the slot and the check below returns; otherwise the first waiting task would take
  // its place.
  localPlay_->switchBackPriorityTaskDownloading();
  if (isDownloadingNow()) return;
  if (auto next = getFirstWaittingTask()) startUnit(next);
}

void DownloadManager::downloadingTaskCompleted() {
  downloadNextTask();
  if (auto badge = badge_.lock()) badge->refreshBadgeViewOnTaskComplete();
}

void DownloadManager::downloadingTaskStoppedForSpace(double neededMegabytes) {
  double freeMegabytes = static_cast<double>(DiskCapacity::freeDiskCapacity());
  // A task needing 300 MB with 120 free shows 180. If space was freed in the meantime the
  // difference is negative and 0 is shown.
  double shortage = std::max(0.0, neededMegabytes - freeMegabytes);
  KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NoDiskRoom, std::floor(shortage));
}

// A held task still reads as downloading and goes on where it is. With no such task, the call
// starts the first waiting one instead.
void DownloadManager::continueDownload() {
  blocked_ = false;
  if (auto unit = getDownloadingTask()) {
    unit->continueDownload();
  } else {
    downloadNextTask();
  }
}

void DownloadManager::blockDownload() {
  auto unit = getDownloadingTask();
  if (!unit) return;
  blocked_ = true;
  unit->blockDownload();
}

void DownloadManager::downloadADBlockTasks() {
  KES_LOG_TRACE();
  blockDownload();
}

void DownloadManager::applicationDidEndBgTaskBlockDownload() {
  KES_LOG_TRACE();
  blockDownload();
}

void DownloadManager::applicationWillEnterForegroundcontinueDownload() {
  KES_LOG_TRACE();
  continueDownload();
}

void DownloadManager::adDownCompletedResumeTasks() {
  KES_LOG_TRACE();
  continueDownload();
}

void DownloadManager::onReachabilityChanged(std::shared_ptr<kes::Reachability> reachability) {
  if (!reachability) return;
  int status = reachability->currentReachabilityStatus();
  // The status is read here, on the calling thread, and just the number crosses to the main loop,
  // so the reachability object need not outlive this call.
  kes::RunLoop::main().post([status] { DownloadManager::sharedInstance().onReachabilityStatus(status); });
}

void DownloadManager::onReachabilityStatus(int status) {
  if (status == kes::Reachability::ReachableViaOther) {
    // Repeated reports of a working network are ignored; otherwise each would continue a download
    // that had never stopped, or lift a block set for another reason.
    if (isNetWorkAccessable) return;
    isNetWorkAccessable = true;
    continueDownload();
  } else if (status == kes::Reachability::NotReachable) {
    isNetWorkAccessable = false;
    resetTaskDownloadSpeed();
  }
}

void DownloadManager::resetTaskDownloadSpeed() {
  for (const auto& unit : mediaDownloadUnitsList) unit->mediaTaskInfo->clearSpeedBuffer();
}

void DownloadManager::limitBandWidthWhenPlayRemote() { kes::HttpClient::setMaxBandwidthPerSecond(kRemotePlayBandwidth); }

void DownloadManager::resetBandWidthWhenPlayRemoteCompleted() { kes::HttpClient::setMaxBandwidthPerSecond(0); }

// Runs on the timer from loadAllTasks(). The completion event repeats at every tick while nothing
// is downloading or waiting, which includes an empty list and one holding just paused or failed
// tasks.
void DownloadManager::checkTaskBreath() {
  auto events = queueEvents_.lock();
  if (!events) return;
  if (getDownloadingTask() || getFirstWaittingTask()) {
    events->taskBreathing();
  } else {
    events->tasksQueueComplete();
  }
}

std::optional<LocalPlayTaskSource::Task> DownloadManager::taskWithHashId(const std::string& hashId) const {
  auto unit = getAUnitFromDownloadList(hashId);
  if (!unit) return std::nullopt;
  const MediaDownloadTaskInfo& t = *unit->mediaTaskInfo;
  return Task{t.hashID, t.taskID, t.mediaID, t.mediaName, t.mediaType, t.localDirName, t.M3U8FileName,
              t.downloadState};
}

std::optional<std::string> DownloadManager::downloadingTaskHashId() const {
  auto unit = getDownloadingTask();
  if (!unit) return std::nullopt;
  return unit->mediaTaskInfo->hashID;
}

std::vector<std::string> DownloadManager::copyNeededList(const std::string& hashId) const {
  auto unit = getAUnitFromDownloadList(hashId);
  if (!unit) return {};
  return unit->mediaTaskInfo->tsNeededFileNameList;
}

// Writes the field directly instead of calling setMediaDownloadState(), so a preview can borrow
// the slot without this change going through the unit.
void DownloadManager::setDownloadStateInMemory(const std::string& hashId, int state) {
  if (auto unit = getAUnitFromDownloadList(hashId)) unit->mediaTaskInfo->downloadState = state;
}

void DownloadManager::pauseDownloadWithOutStratingNext(const std::string& hashId) {
  if (auto unit = getAUnitFromDownloadList(hashId)) unit->pauseDownloadWithOutStratingNext();
}

void DownloadManager::downloadUncompletedTS(const std::string& hashId) {
  if (auto unit = getAUnitFromDownloadList(hashId)) startUnit(unit);
}

std::shared_ptr<void> DownloadManager::playLocalTitle(const LocalPlayTitle& title) {
  if (!onPlayLocalTitle) {
    kes::Log::format("Error occurs at: %s %d", __func__, __LINE__);   // nothing wired the player side
    return nullptr;
  }
  return onPlayLocalTitle(title);
}

void DownloadManager::localPlayDidExit(bool mediaPlayed) {
  // The reference passed is the helper's own playManager, which the callee resets, so its argument
  // is null from then on.
  localPlay_->didMoviePlayerExist(localPlay_->playManager, mediaPlayed);
}
