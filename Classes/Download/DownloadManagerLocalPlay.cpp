/*
 * Plays downloaded episodes through an HTTP server on the loopback address and lends the download
 * slot to an unfinished episode while it is previewed. previewTask() notes the old order, moves
 * the slot with switchFromDownloadingTask() and starts the player;
 * switchBackPriorityTaskDownloading() undoes this when the player closes or the queue next
 * advances. needOrderControl, playingTaskOriginState and HashIdOfPriorityTask describe one pending
 * switch and belong together. Tasks are reached by hash ID through tasks_, which hands out copies,
 * so a state must be looked up again after a change.
 */
#include "Classes/Download/DownloadManagerLocalPlay.h"

#include "Classes/Download/MediaDownloadUnit.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "Classes/Download/MediaDownloadState.h"
#include "Classes/Download/MediaDownloadUnit.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/TextTrim.h"
#include "Platform/Foundation/UrlEscape.h"

namespace {

constexpr int kSlots = 8;
constexpr long long kMarginSeconds = 100;

std::string trim(const std::string& s, const std::string& chars) { return kes::TextTrim::trim(s, chars.c_str()); }

// Text ending in a newline gives a last empty line, and empty text gives one empty line. A "\r"
// stays on its line, so callers trim it.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (true) {
    size_t nl = text.find('\n', at);
    lines.push_back(text.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  return lines;
}

// The leading decimal integer (blanks, then an optional sign), 0 when there is
// none, held to the int range.
long long leadingInteger(const std::string& s) {
  long long value = std::strtoll(s.c_str(), nullptr, 10);
  return std::clamp<long long>(value, INT_MIN, INT_MAX);
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

DownloadManagerLocalPlay::DownloadManagerLocalPlay(LocalPlayTaskSource& tasks) : tasks_(tasks) {}

std::string DownloadManagerLocalPlay::localHTTPServerAddress() {
  return "http://127.0.0.1:" + std::to_string(LocalHttpServer::port());
}

// The two names are escaped separately so that the slashes joining them stay separators. The
// address does not say which root holds the folder; startLocalServer() settles that.
std::string DownloadManagerLocalPlay::playAddress(const LocalPlayTaskSource::Task& task) {
  return localHTTPServerAddress() + "/" + kes::UrlEscape::escapeComponent(task.localDirName) + "/" +
         kes::UrlEscape::escapeComponent(task.M3U8FileName);
}

std::optional<std::string> DownloadManagerLocalPlay::getLocalMediaURL(const std::string& hashId) const {
  if (hashId.empty()) return std::nullopt;
  auto task = tasks_.taskWithHashId(hashId);
  if (!task) return std::nullopt;
  const auto& paths = KesFilePathManager::sharedInstance();
  if (!paths.ifMediaExists(task->localDirName) && !paths.ifMediaExistsOther(task->localDirName)) return std::nullopt;
  return playAddress(*task);
}

bool DownloadManagerLocalPlay::isDownLoadComplate(const std::string& hashId) const {
  auto task = hashId.empty() ? std::nullopt : tasks_.taskWithHashId(hashId);
  if (!task || task->downloadState != MediaDownloadStateComplete) return false;
  const auto& paths = KesFilePathManager::sharedInstance();
  return paths.ifMediaExists(task->localDirName) || paths.ifMediaExistsOther(task->localDirName);
}

bool DownloadManagerLocalPlay::startLocalServer(const std::string& hashId) {
  auto task = hashId.empty() ? std::nullopt : tasks_.taskWithHashId(hashId);
  if (!task) return false;
  const auto& paths = KesFilePathManager::sharedInstance();
  bool inDocuments = paths.ifMediaExists(task->localDirName);
  if (!inDocuments && !paths.ifMediaExistsOther(task->localDirName)) return false;
  // The server is started for one root. A folder present under both is served from the first, the
  // same choice playlistPath() makes.
  return startLocalHttpServer_Inner(!inDocuments);
}

bool DownloadManagerLocalPlay::startLocalHttpServer_Inner(bool useCachesRoot) {
  // The old server is stopped before its replacement starts, since the root is given at start.
  if (server_) server_->stopHttpServer();
  server_ = std::make_shared<LocalHttpServer>();
  return server_->startHttpServer(useCachesRoot);
}

// The ID is checked just for being empty and does not select a server. True is returned even when
// none was running.
bool DownloadManagerLocalPlay::stopLocalServer(const std::string& hashId) {
  if (hashId.empty()) return false;
  if (server_) server_->stopHttpServer();
  return true;
}

std::optional<std::string> DownloadManagerLocalPlay::playlistPath(const LocalPlayTaskSource::Task& task) const {
  const auto& paths = KesFilePathManager::sharedInstance();
  if (paths.ifMediaExists(task.localDirName)) return paths.mediaFullFileName(task.localDirName, task.M3U8FileName);
  if (paths.ifMediaExistsOther(task.localDirName))
    return paths.mediaFullFileNameOther(task.localDirName, task.M3U8FileName);
  return std::nullopt;
}

double DownloadManagerLocalPlay::getEnabledLocalDuration(const std::string& hashId) const {
  auto task = hashId.empty() ? std::nullopt : tasks_.taskWithHashId(hashId);
  if (!task) return 0;
  auto path = playlistPath(*task);
  auto text = path ? readFile(*path) : std::nullopt;
  if (!text) return 0;
  return enabledDuration(*text, tasks_.copyNeededList(hashId));
}

// Adds up the segments from the start to the first one still needed, then holds back a margin so
// playback stays behind the download. The margin is the larger of 100 seconds and the latest
// durations in slots. Thirty 10-second segments give 300 - max(100, 40) = 200; ten of 40 seconds
// give 400 - 160 = 240.
double DownloadManagerLocalPlay::enabledDuration(const std::string& playlist,
                                                 const std::vector<std::string>& neededList) {
  const std::set<std::string> needed(neededList.begin(), neededList.end());
  const std::vector<std::string> lines = splitLines(playlist);
  long long slots[kSlots] = {};
  long long total = 0;
  // The last 15 lines are never examined, so the segment line after an
  // "#EXTINF:" line always exists.
  for (size_t i = 0; i + 15 < lines.size(); ++i) {
    if (lines[i].rfind("#EXTINF:", 0) != 0) continue;
    auto segment = MediaDownloadUnit::segmentNameOfLine(trim(lines[i + 1], "\r\n \t"));
    // Stops at the first gap, as later segments cannot be reached without it even if they are on
    // disk.
    if (!segment || needed.count(*segment)) break;
    // 8 is the length of "#EXTINF:". The fraction is dropped, so "#EXTINF:9.98," counts as 9 and
    // the sum errs on the short side.
    std::string info = trim(lines[i], " \t").substr(8);
    long long duration = leadingInteger(trim(info, ","));
    // Indexed by line, not by segment: when duration and segment lines alternate, i moves by 2, so
    // four of the eight slots are used and hold the last four durations.
    slots[i % kSlots] = duration;
    total += duration;
  }
  long long slotSum = 0;
  for (long long slot : slots) slotSum += slot;
  long long result = total - std::max(kMarginSeconds, slotSum);
  return result < 1 ? 0.0 : static_cast<double>(result);
}

void DownloadManagerLocalPlay::playTask(const std::string& hashId) {
  auto task = hashId.empty() ? std::nullopt : tasks_.taskWithHashId(hashId);
  if (!task) return;
  LocalPlayTitle title;
  title.mediaid = task->mediaID;
  title.mid = task->mediaID;
  title.name = task->mediaName;
  title.mtype = task->mediaType;
  title.medianame = task->mediaName;
  title.purl = playAddress(*task);   // not checked: a removed folder gets the server's not-found
  title.hashid = task->hashID;
  title.taskname = task->taskID;
  playManager = tasks_.playLocalTitle(title);
}

void DownloadManagerLocalPlay::previewTask(const std::string& hashId) {
  auto task = hashId.empty() ? std::nullopt : tasks_.taskWithHashId(hashId);
  if (!task) return;
  // A complete task needs no download and a downloading one already has the slot, so for both the
  // queue is left alone.
  if (task->downloadState != MediaDownloadStateComplete && task->downloadState != MediaDownloadStateDownloading) {
    needOrderControl = true;
    playingTaskOriginState = task->downloadState;
    // Empty when nothing was downloading; then there is no task to give the slot back to.
    HashIdOfPriorityTask = tasks_.downloadingTaskHashId();
    if (HashIdOfPriorityTask)
      switchFromDownloadingTask(*HashIdOfPriorityTask, hashId);
    else
      tasks_.downloadUncompletedTS(hashId);
  }
  playTask(hashId);
}

void DownloadManagerLocalPlay::switchFromDownloadingTask(const std::string& downloading,
                                                         const std::string& taskToDownload) {
  // The target is looked up before anything is paused, so an unknown ID does not stop the running
  // download.
  auto b = taskToDownload.empty() ? std::nullopt : tasks_.taskWithHashId(taskToDownload);
  if (!b || b->downloadState == MediaDownloadStateDownloading) return;
  auto a = downloading.empty() ? std::nullopt : tasks_.taskWithHashId(downloading);
  if (a) {
    if (a->downloadState == MediaDownloadStatePaused) return;
    // An ordinary pause would let the queue start the first waiting task, which would take the
    // slot meant for the target.
    tasks_.pauseDownloadWithOutStratingNext(a->hashID);
    tasks_.setDownloadStateInMemory(a->hashID, MediaDownloadStateWaiting);   // its row keeps "paused"
  }
  tasks_.downloadUncompletedTS(b->hashID);
}

// Say A was downloading and B paused when B was previewed. B is stopped, A starts again, and B
// goes back from waiting to paused. If B completed during the preview, nothing is downloading, so
// A restarts and B keeps its complete state.
void DownloadManagerLocalPlay::switchBackPriorityTaskDownloading() {
  if (!needOrderControl) return;
  std::optional<std::string> previewed = tasks_.downloadingTaskHashId();
  if (HashIdOfPriorityTask) switchFromDownloadingTask(previewed.value_or(""), *HashIdOfPriorityTask);
  if (previewed) {
    auto now = tasks_.taskWithHashId(*previewed);
    // Paused again, or its run stopped before it takes back its old state: a
    // task that keeps downloading under another state would run twice later.
    if (playingTaskOriginState == MediaDownloadStatePaused ||
        (now && now->downloadState == MediaDownloadStateDownloading))
      tasks_.pauseDownloadWithOutStratingNext(*previewed);
    tasks_.setDownloadStateInMemory(*previewed, playingTaskOriginState);
  }
  // Cleared last; a later call, from the timer or from downloadNextTask(), then returns at once.
  needOrderControl = false;
  HashIdOfPriorityTask.reset();
}

void DownloadManagerLocalPlay::didMoviePlayerExist(const std::shared_ptr<void>&, bool) {
  playManager.reset();
  // weak_from_this() needs the object to be owned by a shared_ptr, as the manager does. The short
  // delay lets the player's closing call return before the queue changes, and the timer does
  // nothing if the helper is gone by then.
  std::weak_ptr<DownloadManagerLocalPlay> weak = weak_from_this();
  kes::RunLoop::main().schedule(0.01, false, [weak] {
    if (auto self = weak.lock()) self->switchBackPriorityTaskDownloading();
  });
}
