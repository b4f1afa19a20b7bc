#include "Classes/Download/DownloadManager.h"

#include <algorithm>

#include "Classes/Download/DiskCapacity.h"
#include "Classes/UI/Common/KesPrompt.h"
#include "Platform/Foundation/Log.h"

namespace {
constexpr int kStateDownloading = 1;
}

DownloadManager& DownloadManager::sharedInstance() {
  static DownloadManager* instance = new DownloadManager();
  return *instance;
}

void DownloadManager::loadAllTasks() { KES_LOG_TRACE(); }

bool DownloadManager::isDownloadingNow() const {
  return std::find(mediaDownloadUnitsList.begin(), mediaDownloadUnitsList.end(), kStateDownloading) !=
         mediaDownloadUnitsList.end();
}

void DownloadManager::downloadADBlockTasks() {
  KES_LOG_TRACE();
  blocked_ = isDownloadingNow();
}

void DownloadManager::applicationDidEndBgTaskBlockDownload() {
  KES_LOG_TRACE();
  blocked_ = isDownloadingNow();
}

void DownloadManager::applicationWillEnterForegroundcontinueDownload() {
  KES_LOG_TRACE();
  blocked_ = false;
}

void DownloadManager::adDownCompletedResumeTasks() {
  KES_LOG_TRACE();
  blocked_ = false;
}

void DownloadManager::onReachabilityChanged(std::shared_ptr<kes::Reachability> reachability) {}

bool DownloadManager::addATask(const MediaBaseInfo& info) {
  const double freeMegabytes = static_cast<double>(DiskCapacity::sharedInstance().freeLogicalCapacity());
  if (info.mediaSize > freeMegabytes) {
    const auto shortage = static_cast<uint64_t>((info.mediaSize - freeMegabytes) * 1024 * 1024);
    KesPrompt::sharedInstance().showPromptWithType(8, kes::Json(static_cast<double>(shortage >> 20)));
    return false;
  }
  if (info.hashId.empty() || isMovieInDownloadList(info.hashId)) return false;
  kes::Log::line("DownloadManager: addATask " + info.hashId + " " + info.downloadURL);
  addedTasks.push_back(info);
  return true;
}

bool DownloadManager::isMovieInDownloadList(const std::string& hashId) const {
  return std::any_of(addedTasks.begin(), addedTasks.end(), [&](const MediaBaseInfo& t) { return t.hashId == hashId; });
}

void DownloadManager::resetForTesting() {
  addedTasks.clear();
  completed_.clear();
  mediaDownloadUnitsList.clear();
  blocked_ = false;
}
