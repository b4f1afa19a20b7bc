/*
 * Drives one download task from its playlist to the finished episode. downloadUncompletedTS is the
 * hub: it fetches the playlist if that is absent, then missing keys, then segments, and with
 * nothing left to fetch it settles on complete or failed. Each fetch is a new DownloadActor held
 * in currentDownloader, whose callbacks lead back to the hub or end the task. State, counts and
 * names live in the shared mediaTaskInfo, and the database row is updated from it. A run that ends
 * incomplete is repeated by a timer with growing delays.
 */
#include "Classes/Download/MediaDownloadUnit.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "Classes/Download/MediaDownloadState.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Classes/Utility/Utility_File.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/TextTrim.h"
#include "Platform/Foundation/ThreadCheck.h"
#include "Platform/Foundation/UrlEscape.h"
#include "Platform/UIKit/AlertView.h"

namespace {

std::string trimmed(const std::string& line) { return kes::TextTrim::trim(line, " \t\r\n\v\f"); }

bool endsWithIgnoringCase(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  return std::equal(tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
                    [](char a, char b) {
                      // The casts matter for names outside ASCII: std::tolower is undefined for a
                      // negative char.
                      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                    });
}

}  // namespace

std::shared_ptr<MediaDownloadUnit> MediaDownloadUnit::init() {
  return std::make_shared<MediaDownloadUnit>(DBServiceMediaDownload::sharedInstance());
}

MediaDownloadUnit::MediaDownloadUnit(DBServiceMediaDownload& database) : dbDownload(database) {}

std::string MediaDownloadUnit::getCurrentTime() { return kes::DateFormatter::format(kes::Date::now()); }

std::optional<std::string> MediaDownloadUnit::playlistPath() const {
  return KesFilePathManager::sharedInstance().mediaFullFileName(mediaTaskInfo->localDirName,
                                                                mediaTaskInfo->M3U8FileName);
}

void MediaDownloadUnit::startDownload() { downloadM3U8(); }

void MediaDownloadUnit::downloadM3U8() {
  playListDownloader = DownloadActor::initWithMediaInfo(mediaTaskInfo);
  // The unit holds the run and the run gets only a weak reference back, so they form no cycle. The
  // unit must be owned by a shared_ptr, as init makes it, or weak_from_this is empty.
  playListDownloader->actionDelegate = weak_from_this();
  currentDownloader = playListDownloader;
  playListDownloader->downloadPlayListFile();
}

void MediaDownloadUnit::downloadTS() {
  tsFileDownloader = DownloadActor::initWithMediaInfo(mediaTaskInfo);
  tsFileDownloader->actionDelegate = weak_from_this();
  currentDownloader = tsFileDownloader;
  tsFileDownloader->initRequestQueue();
  // Starting only puts the first requests on the queue: no thread needed.
  tsFileDownloader->startDownloadTsFile();
}

void MediaDownloadUnit::setMediaDownloadState(int state) {
  KES_CHECK_MAIN_THREAD();
  // The exchange stores the new state and yields the old one in one step; a repeated state ends
  // here, without a row update or a message to the delegate.
  int oldState = mediaTaskInfo->downloadState.exchange(state);
  if (oldState == state) return;
  recordStateChange(oldState, state);
}

// Stamps the time and updates the row before telling the delegate, so the delegate acts on a task
// that is already up to date. Only a pause or a completion that ends the downloading state is
// announced here; the methods that set the failed state announce it themselves.
void MediaDownloadUnit::recordStateChange(int oldState, int state) {
  MediaDownloadTaskInfo& task = *mediaTaskInfo;
  task.timeWhenStateChanges = getCurrentTime();
  bool sizeRecorded = false;
  if (state == MediaDownloadStateComplete) {
    task.downloadedPercents = 1.0;
    double mediaBytes = task.mediaSize * kBytesPerMegabyte;
    // A media size of 0 makes the first test false, which also keeps the division from being
    // reached.
    sizeRecorded = mediaBytes > 0 && task.downloadedSize / mediaBytes > kSizeRecordedFraction;
  }
  // The state and, on completion, the size and fraction land together.
  if (sizeRecorded) {
    dbDownload.updateTaskCompletion(*task.baseInfoEntity());
  } else {
    dbDownload.updateTaskStateAndChangeTime(*task.baseInfoEntity());
  }
  if (oldState == MediaDownloadStateDownloading) {
    if (auto delegate = dlStateDelegate.lock()) {
      if (state == MediaDownloadStatePaused) delegate->downloadingTaskPaused();
      if (state == MediaDownloadStateComplete) delegate->downloadingTaskCompleted();
    }
  }
  task.clearSpeedBuffer();
}

// Tells only that the playlist file exists, not that its segments or keys are there.
bool MediaDownloadUnit::checkM3U8Completion() const {
  auto path = playlistPath();
  return path && Utility_File::fileExistsAtPath(*path);
}

namespace {

bool startsWithWebScheme(const std::string& line) {
  auto lower = [&](size_t n) {
    // substr shortens the count for a short line, so no length check is needed.
    std::string head = line.substr(0, n);
    for (auto& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return head;
  };
  return lower(7) == "http://" || lower(8) == "https://";
}

// The path of a segment line without its query or fragment; for an absolute
// address only the part after the host.
std::string segmentPath(const std::string& line) {
  std::string path = line.substr(0, line.find_first_of("?#"));
  if (startsWithWebScheme(line)) {
    size_t host = path.find("://") + 3;
    size_t slash = path.find('/', host);
    path = slash == std::string::npos ? "" : path.substr(slash + 1);
    size_t last = path.rfind('/');
    if (last != std::string::npos) path = path.substr(last + 1);
  }
  return path;
}

}  // namespace

// Decides what counts as a segment both for fetching and for LocalPlaylist::localText, so the
// names written into the local playlist match the files on disk. A change here affects both.
std::optional<std::string> MediaDownloadUnit::segmentNameOfLine(const std::string& line) {
  if (line.empty() || line.front() == '#') return std::nullopt;
  // Unescaped only after the query was cut, so an escaped "%3F" in a name does not end it, and
  // before the name check, so that check sees an escaped separator as a real one.
  std::string name = kes::UrlEscape::unescape(segmentPath(line));
  if (!endsWithIgnoringCase(name, ".ts")) return std::nullopt;
  if (!KesFilePathManager::isSafeName(name)) {
    kes::Log::format("Segment name refused: %s", line.c_str());
    return std::nullopt;
  }
  return name;
}

std::vector<MediaDownloadUnit::PlaylistSegment> MediaDownloadUnit::segmentsInPlaylist(const std::string& text) {
  std::vector<PlaylistSegment> segments;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = trimmed(text.substr(start, end - start));
    start = end + 1;
    auto name = segmentNameOfLine(line);
    if (!name) continue;
    // Names are compared, not lines: "1.ts?a=1" and "1.ts?a=2" are one file on disk, and the first
    // line supplies the address.
    bool listed = std::any_of(segments.begin(), segments.end(), [&](const auto& s) { return s.name == *name; });
    if (listed) {
      kes::Log::format("Segment listed twice, fetched once: %s", line.c_str());
      continue;
    }
    segments.push_back({*name, line});
  }
  return segments;
}

std::vector<std::string> MediaDownloadUnit::segmentNamesInPlaylist(const std::string& text) {
  std::vector<std::string> names;
  for (auto& segment : segmentsInPlaylist(text)) names.push_back(std::move(segment.name));
  return names;
}

// An empty optional means there is no playlist file; an empty list means the file names no
// segment.
std::optional<std::vector<std::string>> MediaDownloadUnit::getTSFilesFromM3U8() const {
  auto path = playlistPath();
  if (!path || !Utility_File::fileExistsAtPath(*path)) return std::nullopt;
  return segmentNamesInPlaylist(Utility_File::readStringFromPath(*path));
}

std::optional<std::string> MediaDownloadUnit::sourcePlaylistPath() const {
  return KesFilePathManager::sharedInstance().mediaFullFileName(mediaTaskInfo->localDirName,
                                                                LocalPlaylist::kSourceFileName);
}

// The playlist as fetched: its kept copy, else the file itself (a task
// fetched before copies were kept, or killed before its copy was written).
std::optional<std::string> MediaDownloadUnit::storedPlaylistText() const {
  // The kept copy counts only while the playlist file itself exists, in line with
  // checkM3U8Completion.
  auto path = playlistPath();
  if (!path || !Utility_File::fileExistsAtPath(*path)) return std::nullopt;
  auto source = sourcePlaylistPath();
  if (source && Utility_File::fileExistsAtPath(*source)) return Utility_File::readStringFromPath(*source);
  return Utility_File::readStringFromPath(*path);
}

// Keeps the fetched text as the source copy first and rewrites the playlist from that copy second.
// If the copy cannot be written the playlist stays untouched, since rewriting it would lose the
// segment addresses and key URIs. A fresh fetch replaces an older copy; otherwise an existing copy
// is kept, because the playlist beside it may already be the rewritten one.
void MediaDownloadUnit::localizePlaylist(bool fetchedJustNow) {
  auto path = playlistPath();
  auto source = sourcePlaylistPath();
  if (!path || !source || !Utility_File::fileExistsAtPath(*path)) return;
  if (fetchedJustNow || !Utility_File::fileExistsAtPath(*source)) {
    if (!kes::FileManager::writeFileAtomically(*source, Utility_File::readStringFromPath(*path))) return;
  }
  std::string local = LocalPlaylist::localText(Utility_File::readStringFromPath(*source));
  // An unchanged text is not written again, so repeated calls cost only reads.
  if (local != Utility_File::readStringFromPath(*path) && !kes::FileManager::writeFileAtomically(*path, local))
    kes::Log::format("Local playlist of %s not written", mediaTaskInfo->hashID.c_str());
}

// Besides returning the names it replaces the task's segment addresses and keys, which are not
// part of the stored row and so must be read again after a restart. Without a playlist both stay
// as they were.
std::optional<std::vector<std::string>> MediaDownloadUnit::readSegmentsOfStoredPlaylist() {
  auto text = storedPlaylistText();
  if (!text) return std::nullopt;
  std::vector<std::string> names;
  std::map<std::string, std::string> addresses;
  for (auto& segment : segmentsInPlaylist(*text)) {
    // "1.ts" needs no entry, while "1.ts?t=5" is kept under "1.ts". This must come before the next
    // line, which moves the name away.
    if (segment.line != segment.name) addresses[segment.name] = segment.line;
    names.push_back(std::move(segment.name));
  }
  auto keys = LocalPlaylist::keysIn(*text, mediaTaskInfo->downloadTsURL);
  mediaTaskInfo->tsAddressByName = std::move(addresses);
  mediaTaskInfo->keyFiles = std::move(keys);
  return names;
}

// Judged by the files on disk, so keys fetched in an earlier session are not fetched again; a key
// without a usable path counts as missing.
std::vector<LocalPlaylist::Key> MediaDownloadUnit::missingKeys() const {
  std::vector<LocalPlaylist::Key> missing;
  auto& paths = KesFilePathManager::sharedInstance();
  for (const auto& key : mediaTaskInfo->keyFiles) {
    auto file = paths.mediaFullFileName(mediaTaskInfo->localDirName, key.name);
    if (!file || !Utility_File::fileExistsAtPath(*file)) missing.push_back(key);
  }
  return missing;
}

void MediaDownloadUnit::downloadKeys(const std::vector<LocalPlaylist::Key>& keys) {
  auto run = DownloadActor::initWithMediaInfo(mediaTaskInfo);
  run->actionDelegate = weak_from_this();
  playListDownloader = run;
  // Set here as well so that pausing or blocking the task reaches the key run.
  currentDownloader = run;
  run->startDownloadKeyFiles(keys);
}

// Goes back through the hub, which checks the key files on disk once more before it starts the
// segments.
void MediaDownloadUnit::notifyKeysDownloadComplete() { downloadUncompletedTS(); }

void MediaDownloadUnit::notifyKeyDownloadFailed() {
  // Without its key the episode cannot play: failed, never complete.
  kes::Log::format("Key of %s could not be fetched", mediaTaskInfo->mediaName.c_str());
  // A report that arrives after a pause must not turn the paused task into a failed one.
  if (mediaTaskInfo->downloadState == MediaDownloadStateDownloading) failForTooFewSegments();
}

// Takes over a playlist that has just landed: every listed segment becomes needed and the total
// goes to the row. Answers false when no line names a usable segment.
bool MediaDownloadUnit::parsePlayListFile() {
  localizePlaylist(true);
  auto names = readSegmentsOfStoredPlaylist().value_or(std::vector<std::string>{});
  MediaDownloadTaskInfo& task = *mediaTaskInfo;
  task.tsNeededFileNameList = names;
  task.tsNumAccrodingToM3U8 = static_cast<int>(names.size());
  dbDownload.updateTsNumAccordingM3U8(*task.baseInfoEntity());
  return !names.empty();
}

// Rebuilds the list of needed segments from the stored playlist and the files in the task folder,
// and corrects the row's counts on the way. It may complete the task itself, so callers look at
// the state afterwards.
void MediaDownloadUnit::loadUnCompletedTSFileName() {
  MediaDownloadTaskInfo& task = *mediaTaskInfo;
  if (task.downloadState == MediaDownloadStateComplete || !checkM3U8Completion()) return;
  localizePlaylist(false);
  auto names = readSegmentsOfStoredPlaylist().value_or(std::vector<std::string>{});
  int total = static_cast<int>(names.size());
  // The row may lack the count: a kill can land between the playlist's
  // rename and the row update that follows it.
  if (task.tsNumAccrodingToM3U8 != total) {
    task.tsNumAccrodingToM3U8 = total;
    dbDownload.updateTsNumAccordingM3U8(*task.baseInfoEntity());
  }
  if (total == 0) {
    kes::Log::line("M3U8 File Error!");
    return;
  }
  auto folder = KesFilePathManager::sharedInstance().mediaSubDirectoryPath(task.localDirName);
  auto present = folder ? Utility_File::getAllFilesAtPath(*folder) : std::nullopt;
  if (present) {
    std::erase_if(names, [&](const std::string& name) {
      return std::find(present->begin(), present->end(), name) != present->end();
    });
  }
  int missing = static_cast<int>(names.size());
  // With 10 segments listed and 7 on disk, 3 names remain and the count becomes 7. When none is on
  // disk the stored count is left as it is.
  if (total - missing >= 1) {
    task.downloadedTSNum = total - missing;
    dbDownload.updateDownloadedTsNum(*task.baseInfoEntity());
  }
  // If only a key is missing the task is not complete yet: the needed list is set to empty below,
  // and the hub then fetches the key.
  if (names.empty() && missingKeys().empty()) {
    // Every segment is on disk, though a kill may have left the row's count
    // and percentage behind the files.
    UpdateDownloadProgress(0, 0);
    setMediaDownloadState(MediaDownloadStateComplete);
    return;
  }
  task.tsNeededFileNameList = names;
}

void MediaDownloadUnit::cancelRetry() {
  if (retryTimer_) retryTimer_->invalidate();
  retryTimer_.reset();
}

void MediaDownloadUnit::downloadUncompletedTS() {
  // A retry still pending would start a second run beside the one about to begin.
  cancelRetry();
  MediaDownloadTaskInfo& task = *mediaTaskInfo;
  if (task.downloadedTSNum > 0) copyHistoryMediaFiles();
  if (!checkM3U8Completion()) {
    // Without a playlist the old counts describe nothing that can be resumed, so the folder and
    // the counts are cleared before the new fetch.
    resetDownloadInfo();
    startDownload();
    return;
  }
  // A playlist whose run was paused after it landed but before its reply was
  // heard was never counted: its missing segments are read from it now.
  if (task.tsNumAccrodingToM3U8 <= 0 && !segmentsNeeded()) {
    loadUnCompletedTSFileName();
    // The load may have found everything on disk and completed the task, and then there is nothing
    // to start.
    if (task.downloadState == MediaDownloadStateComplete) return;
  }
  // The keys first: a segment without its key is of no use.
  if (auto keys = missingKeys(); !keys.empty()) {
    downloadKeys(keys);
    return;
  }
  if (segmentsNeeded()) {
    downloadTS();
    return;
  }
  kes::Log::line("tsNeedFileNameList==nil Or tsNeedFileNameList.count==0");
  // Single precision on purpose: exactly 80% then lies above the double 0.8.
  float done = task.tsNumAccrodingToM3U8 > 0
                   ? static_cast<float>(task.downloadedTSNum) / static_cast<float>(task.tsNumAccrodingToM3U8)
                   : 0.0f;
  // A few lost segments are tolerated: 9 of 10 give 0.9 and complete the task, 7 of 10 give 0.7
  // and fail it. An unknown total counts as 0 and fails too.
  if (done > kCompleteEnoughFraction) {
    setMediaDownloadState(MediaDownloadStateComplete);
  } else {
    failForTooFewSegments();
  }
}

bool MediaDownloadUnit::segmentsNeeded() const {
  return !mediaTaskInfo->tsNeededFileNameList.empty();
}

// Also the end for a playlist without segments and for a key that could not be fetched, not only
// for too few segments.
void MediaDownloadUnit::failForTooFewSegments() {
  MediaDownloadTaskInfo& task = *mediaTaskInfo;
  auto alert = std::make_shared<kes::AlertView>(std::nullopt, "下载\"" + task.mediaName + "\"失败,请重新下载!",
                                                std::weak_ptr<kes::AlertViewDelegate>{}, "确定",
                                                std::vector<std::string>{});
  alert->show();
  setMediaDownloadState(MediaDownloadStateFailed);
  // Removing the playlist and its copy makes checkM3U8Completion false, so the next start resets
  // the counts and fetches the playlist anew.
  if (auto path = playlistPath()) Utility_File::deleteFile(*path);
  if (auto source = sourcePlaylistPath()) Utility_File::deleteFile(*source);
  // Told last, when state and files are settled; recordStateChange does not announce a failure.
  if (auto delegate = dlStateDelegate.lock()) delegate->downloadingTaskFailed();
}

// Moves a task folder that exists only under the other media root into the present one, then reads
// the needed segments from it again. If the present root already has the folder, nothing is moved,
// so its files are not mixed with older ones.
void MediaDownloadUnit::copyHistoryMediaFiles() {
  auto& paths = KesFilePathManager::sharedInstance();
  const std::string& folder = mediaTaskInfo->localDirName;
  if (paths.ifMediaExists(folder) || !paths.ifMediaExistsOther(folder)) return;
  auto from = paths.mediaSubDirectoryPathOther(folder);
  auto to = paths.mediaSubDirectoryPath(folder);
  if (!from || !to) return;
  Utility_File::createDirectory(*to);
  Utility_File::moveDirectoryContentFrom(*from, *to, false);
  // The old folder goes only after its content was moved.
  Utility_File::deleteFile(*from);
  loadUnCompletedTSFileName();
}

void MediaDownloadUnit::resetDownloadInfo() {
  MediaDownloadTaskInfo& task = *mediaTaskInfo;
  // If the folder cannot be deleted the counts stay too, since the files they describe may still
  // be there.
  if (!KesFilePathManager::sharedInstance().deleteMediaItem(task.localDirName)) return;
  task.downloadedSize = 0;
  task.downloadedPercents = 0;
  task.downloadedTSNum = 0;
  dbDownload.updateDownloadedTsNumSizeAndPercent(*task.baseInfoEntity());
}

void MediaDownloadUnit::pauseDownload() {
  cancelRetry();
  // A running fetch is asked to pause and the state is not set here. Without one the state is set
  // directly, which also tells the delegate if the task was downloading.
  if (currentDownloader) {
    currentDownloader->pauseDownload();
  } else {
    setMediaDownloadState(MediaDownloadStatePaused);
  }
}

// Sets the state without setMediaDownloadState, so the delegate does not hear of a pause. The
// state changes before the run is stopped: callbacks that check for the downloading state then
// ignore what the stopped run still reports.
void MediaDownloadUnit::pauseDownloadWithOutStratingNext() {
  MediaDownloadTaskInfo& task = *mediaTaskInfo;
  task.downloadState = MediaDownloadStatePaused;
  task.timeWhenStateChanges = getCurrentTime();
  dbDownload.updateTaskStateAndChangeTime(*task.baseInfoEntity());
  if (currentDownloader) currentDownloader->pauseDownloadWithOutNotify();
}

void MediaDownloadUnit::blockDownload() {
  if (!currentDownloader) return;
  // continueDownload looks for this flag to tell a blocked run from one that is still working.
  currentDownloader->downloadBlocked = true;
  currentDownloader->blockDownload();
}

void MediaDownloadUnit::continueDownload() {
  // The local reference keeps the old run alive while currentDownloader is replaced below. A run
  // that was neither blocked nor cut off is left alone, so no second one starts beside it.
  auto run = currentDownloader;
  if (!run || !(run->downloadBlocked || run->connectionFailed || run->connectionTimeOut)) return;
  run->downloadBlocked = false;
  // By now the refused transfer has surely stopped; whatever it still wrote goes.
  run->discardRefusedFiles();
  if (checkM3U8Completion()) {
    downloadUncompletedTS();
  } else {
    resetDownloadInfo();
    downloadM3U8();
  }
}

void MediaDownloadUnit::notifyDownloadStateChanged(int state) { setMediaDownloadState(state); }

void MediaDownloadUnit::notifyM3u8DownloadComplete() {
  if (parsePlayListFile()) {
    downloadUncompletedTS();
    return;
  }
  // Nothing to fetch: the task fails now instead of idling in state 1.
  kes::Log::line("M3U8 File Error!");
  failForTooFewSegments();
}

// A segment that landed is progress, so the retry count starts over; only incomplete runs in a row
// without one use it up.
void MediaDownloadUnit::notifyTsDownloadComplete() {
  // The count is written with the size and fraction by the progress report
  // that follows at once, in one statement.
  incompleteRuns_ = 0;
}

double MediaDownloadUnit::retryDelaySeconds(int retry) {
  // Doubles from retry to retry: 1, 2 and 3 wait 1, 2 and 4 times the first delay. The clamp keeps
  // the shift between 0 and 16, so 0 gives the first delay and large numbers cannot overflow.
  return kFirstRetryDelaySeconds * static_cast<double>(1 << std::clamp(retry - 1, 0, 16));
}

void MediaDownloadUnit::notifyRunEndedIncomplete() {
  MediaDownloadTaskInfo& task = *mediaTaskInfo;
  // A run that ended because the task was paused or has failed must not be repeated.
  if (task.downloadState != MediaDownloadStateDownloading) return;
  auto manager = dlStateDelegate.lock();
  const bool lostTheNetwork =
      currentDownloader && (currentDownloader->connectionFailed || currentDownloader->connectionTimeOut);
  if (lostTheNetwork && manager && !manager->isNetworkAvailable()) {
    // Wi-Fi's return continues the run (continueDownload); nothing is spent meanwhile.
    kes::Log::format("downloading of  %s waits for the network", task.mediaName.c_str());
    return;
  }
  // The count rises before the test, so the task gets kRetriesBeforeFailure retries and the
  // incomplete run after the last of them fails it. The playlist stays on disk here, unlike in
  // failForTooFewSegments.
  if (++incompleteRuns_ > kRetriesBeforeFailure) {
    kes::Log::format("downloading of  %s Failed", task.mediaName.c_str());
    incompleteRuns_ = 0;
    setMediaDownloadState(MediaDownloadStateFailed);
    if (auto delegate = dlStateDelegate.lock()) delegate->downloadingTaskFailed();
    return;
  }
  // Again with what is still missing (or the playlist), unless something else
  // has taken the task over meanwhile.
  std::weak_ptr<MediaDownloadUnit> weakSelf = weak_from_this();
  std::weak_ptr<DownloadActor> endedRun = currentDownloader;
  if (retryTimer_) retryTimer_->invalidate();
  // The unit owns the timer and the timer holds this closure, so a strong reference to the unit
  // would keep it alive until the timer fires.
  retryTimer_ = kes::RunLoop::main().schedule(retryDelaySeconds(incompleteRuns_), false, [weakSelf, endedRun] {
    auto self = weakSelf.lock();
    if (!self) return;
    // Cleared first, so the cancelRetry inside downloadUncompletedTS finds no timer and does not
    // invalidate the one now firing.
    self->retryTimer_.reset();
    if (self->mediaTaskInfo->downloadState != MediaDownloadStateDownloading) return;
    if (self->currentDownloader != endedRun.lock()) return;
    self->downloadUncompletedTS();
  });
}

void MediaDownloadUnit::notifyStorageFailed() {
  // Once the first report has paused the task, further ones from the same run end here, so the
  // delegate is told once.
  if (mediaTaskInfo->downloadState != MediaDownloadStateDownloading) return;
  stopForSpace();
}

// Sets the state directly instead of through setMediaDownloadState, so the delegate hears of the
// lack of space and not of an ordinary pause as well.
void MediaDownloadUnit::stopForSpace() {
  MediaDownloadTaskInfo& task = *mediaTaskInfo;
  cancelRetry();
  incompleteRuns_ = 0;
  // Paused, not failed: what is on disk stays good and resumes once there is room.
  task.downloadState = MediaDownloadStatePaused;
  task.timeWhenStateChanges = getCurrentTime();
  if (!dbDownload.updateTaskStateAndChangeTime(*task.baseInfoEntity()))
    kes::Log::format("State of %s not stored: the next launch finds the disk full", task.hashID.c_str());
  task.clearSpeedBuffer();
  // The megabytes still to come: 200 MB at a fraction of 0.75 leave 50. The clamp keeps a stray
  // fraction from giving a negative or oversized need.
  double needed = task.mediaSize * (1.0 - std::clamp(static_cast<double>(task.downloadedPercents), 0.0, 1.0));
  if (auto delegate = dlStateDelegate.lock()) delegate->downloadingTaskStoppedForSpace(std::max(0.0, needed));
}

void MediaDownloadUnit::UpdateDownloadProgress(float, float) {
  MediaDownloadTaskInfo& task = *mediaTaskInfo;
  if (task.tsNumAccrodingToM3U8 > 0) {
    float fraction = static_cast<float>(task.downloadedTSNum) / static_cast<float>(task.tsNumAccrodingToM3U8);
    task.downloadedPercents = std::min(1.0f, fraction);
  }
  dbDownload.updateDownloadedTsNumSizeAndPercent(*task.baseInfoEntity());
}

// Completes the task only if it is still downloading; in another state the report is just logged
// and the state stands.
void MediaDownloadUnit::notifymediaDownloadComplete() {
  MediaDownloadTaskInfo& task = *mediaTaskInfo;
  int state = task.downloadState;
  if (state == MediaDownloadStateDownloading) {
    setMediaDownloadState(MediaDownloadStateComplete);
    // With the run let go, a later blockDownload or continueDownload finds nothing to act on and
    // returns.
    currentDownloader.reset();
    return;
  }
  if (state == MediaDownloadStatePaused) {
    kes::Log::format("downloading of  %s Paused", task.mediaName.c_str());
  } else if (state == MediaDownloadStateFailed) {
    kes::Log::format("downloading of  %s Failed", task.mediaName.c_str());
  } else {
    kes::Log::format("%s Complete With Error!", task.mediaName.c_str());
  }
}
