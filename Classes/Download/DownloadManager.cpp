#include "Classes/Download/DownloadManager.h"

#include <algorithm>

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
