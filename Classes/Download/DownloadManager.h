// The process-wide download manager: the ordered list of episode download
// tasks and the one that is downloading. For now it keeps the task states and
// the application-event calls (blocking for ad materials, resuming in the
// foreground), and records each call in the log. Added tasks are only
// recorded (addedTasks): nothing is stored or fetched yet.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/Download/MediaBaseInfo.h"
#include "Classes/Download/DownloadEventsDelegate.h"
#include "Classes/UI/Player/AdDownCompletedDelegate.h"
#include "Classes/Utility/DownloadNetTypeDelegate.h"

class DownloadManager : public DownloadNetTypeDelegate, public AdDownCompletedDelegate {
 public:
  static DownloadManager& sharedInstance();

  void setQueueEventsDelegate(std::weak_ptr<DownloadEventsDelegate> delegate) { queueEvents_ = std::move(delegate); }
  std::shared_ptr<DownloadEventsDelegate> queueEventsDelegate() const { return queueEvents_.lock(); }

  void loadAllTasks();
  bool isDownloadingNow() const;
  void downloadADBlockTasks();
  void applicationDidEndBgTaskBlockDownload();
  void applicationWillEnterForegroundcontinueDownload();
  // The ad materials fetched first are done: the held episode goes on.
  void adDownCompletedResumeTasks() override;
  void onReachabilityChanged(std::shared_ptr<kes::Reachability> reachability) override;

  // NO with "下载任务添加失败，\n还需要%.1fM空间" when the task needs more than the
  // free space; NO without a hash id or for a hash id already listed.
  bool addATask(const MediaBaseInfo& info);
  bool isMovieInDownloadList(const std::string& hashId) const;
  std::vector<MediaBaseInfo> addedTasks;
  // YES when the task is downloaded completely (only tasks marked so for now).
  bool isDownLoadComplate(const std::string& hashId) const { return completed_.count(hashId) > 0; }
  void markDownloadCompleteForTesting(const std::string& hashId) { completed_.insert(hashId); }
  // Forgets the added tasks and the states (tests).
  void resetForTesting();

  // Task states in list order: 1 downloading, 2 paused, 3 waiting, 4 complete, 5 failed.
  std::vector<int> mediaDownloadUnitsList;
  bool isBlocked() const { return blocked_; }

 private:
  DownloadManager() = default;
  std::weak_ptr<DownloadEventsDelegate> queueEvents_;
  bool blocked_ = false;
  std::set<std::string> completed_;
};
