// The process-wide download manager: the ordered list of episode download
// tasks, exactly one of which downloads at a time while the others wait in
// list order. It loads the tasks at start-up, adds new ones, starts the next
// waiting task whenever the downloading one pauses, fails or completes,
// reacts to application events and network changes, hands snapshots to the
// download page, and limits the HTTP client's bandwidth while a remote stream
// plays. Local playback goes through its DownloadManagerLocalPlay; the
// player itself is started through onPlayLocalTitle, which the launch wiring
// sets, so the download engine knows nothing of the player.
//
// Main thread. Network changes arrive on the monitor's thread and are handed
// to the main loop before they touch the list. Ownership: the manager owns
// its tasks; its delegates are not retained.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Download/DlTaskStateDelegate.h"
#include "Classes/Download/DownloadEventsDelegate.h"
#include "Classes/Download/DownloadManagerLocalPlay.h"
#include "Classes/Download/LocalPlayTaskSource.h"
#include "Classes/Download/MediaBaseInfo.h"
#include "Classes/Download/MediaDownloadDisplayInfo.h"
#include "Classes/Download/MediaDownloadUnit.h"
#include "Classes/Download/TaskControlDelegate.h"
#include "Classes/Download/AdDownCompletedDelegate.h"
#include "Classes/Download/DownloadReportDelegate.h"
#include "Classes/Utility/DownloadNetTypeDelegate.h"
#include "Platform/Foundation/Timer.h"

// The main screen's download entry: told when a task completes.
class DownloadBadgeViewDelegate {
 public:
  virtual ~DownloadBadgeViewDelegate() = default;
  virtual void refreshBadgeViewOnTaskComplete() {}
};

class DownloadManager : public DownloadNetTypeDelegate,
                        public AdDownCompletedDelegate,
                        public DlTaskStateDelegate,
                        public LocalPlayTaskSource,
                        public TaskControlDelegate {
 public:
  static constexpr double kCheckTaskQueueSeconds = 20.0;
  static constexpr uint64_t kRemotePlayBandwidth = 16384;   // bytes per second
  static constexpr const char* kTaskDeletedNotification = "downLoadTaskDeleted";

  static DownloadManager& sharedInstance();

  void setQueueEventsDelegate(std::weak_ptr<DownloadEventsDelegate> delegate) { queueEvents_ = std::move(delegate); }
  std::shared_ptr<DownloadEventsDelegate> queueEventsDelegate() const { return queueEvents_.lock(); }
  void setBadgeDelegate(std::weak_ptr<DownloadBadgeViewDelegate> delegate) { badge_ = std::move(delegate); }
  void setReportDelegate(std::weak_ptr<DownloadReportDelegate> delegate) { report_ = std::move(delegate); }
  // The download-added reporter, kept by the manager and made its report
  // delegate; the launch wiring hands it over (it lives with the reports).
  void setReportManager(std::shared_ptr<DownloadReportDelegate> manager) {
    reportManager_ = std::move(manager);
    report_ = reportManager_;
  }
  std::shared_ptr<DownloadReportDelegate> reportDelegate() const { return report_.lock(); }
  // Has the network monitor tell this manager of every change.
  void listenToNetworkChanges();

  void loadAllTasks();
  // YES when the task was stored and started or queued.
  bool addATask(const MediaBaseInfo& info);
  // TaskControlDelegate, for the download page.
  void startTask(const std::string& hashId) override;
  void pauseTask(const std::string& hashId) override;
  void deleteTask(const std::string& hashId) override;
  void previewTask(const std::string& hashId) override { localPlay_->previewTask(hashId); }
  std::vector<MediaDownloadDisplayInfo> queryTaskDisplayInfo() const override;

  int currentTaskNumber() const { return static_cast<int>(mediaDownloadUnitsList.size()); }
  bool isMovieInDownloadList(const std::string& hashId) const { return getAUnitFromDownloadList(hashId) != nullptr; }
  bool isDownloadingNow() const { return getDownloadingTask() != nullptr; }
  std::shared_ptr<MediaDownloadUnit> getDownloadingTask() const;
  std::shared_ptr<MediaDownloadUnit> getFirstWaittingTask() const;
  std::shared_ptr<MediaDownloadUnit> getAUnitFromDownloadList(const std::string& hashId) const;
  void downloadNextTask();

  void downloadingTaskPaused() override { downloadNextTask(); }
  void downloadingTaskFailed() override { downloadNextTask(); }
  void downloadingTaskCompleted() override;
  // The disk is full: the space prompt with what the task still needs.
  void downloadingTaskStoppedForSpace(double neededMegabytes) override;
  bool isNetworkAvailable() override { return isNetWorkAccessable; }

  void continueDownload();
  void blockDownload();
  void downloadADBlockTasks();
  void applicationDidEndBgTaskBlockDownload();
  void applicationWillEnterForegroundcontinueDownload();
  // The ad materials fetched first are done: the held episode goes on.
  void adDownCompletedResumeTasks() override;
  // From the network monitor's thread; handled on the main loop.
  void onReachabilityChanged(std::shared_ptr<kes::Reachability> reachability) override;
  void onReachabilityStatus(int status);   // main thread
  void resetTaskDownloadSpeed();
  void limitBandWidthWhenPlayRemote();
  void resetBandWidthWhenPlayRemoteCompleted();
  void checkTaskBreath();

  DownloadManagerLocalPlay& localPlay() { return *localPlay_; }

  // LocalPlayTaskSource
  std::optional<Task> taskWithHashId(const std::string& hashId) const override;
  std::optional<std::string> downloadingTaskHashId() const override;
  std::vector<std::string> copyNeededList(const std::string& hashId) const override;
  void setDownloadStateInMemory(const std::string& hashId, int state) override;
  void pauseDownloadWithOutStratingNext(const std::string& hashId) override;
  void downloadUncompletedTS(const std::string& hashId) override;
  std::shared_ptr<void> playLocalTitle(const LocalPlayTitle& title) override;

  // Starts the player of a downloaded task with its title and answers the
  // play; the player side calls localPlayDidExit() when that player closes.
  using LocalPlayHook = std::function<std::shared_ptr<void>(const LocalPlayTitle& title)>;
  LocalPlayHook onPlayLocalTitle;
  void localPlayDidExit(bool mediaPlayed);
  // The manager as the ad-material cache's completion delegate.
  std::weak_ptr<AdDownCompletedDelegate> adDownCompletedHandle() const { return self_; }

  // The display name: the episode name follows the title's for a series.
  static std::string prepareMediaName(const std::string& mediaName, const std::string& mediaType,
                                      const std::string& taskId);
  // The segment base address: the playlist address up to its last "/".
  static std::string segmentBaseAddress(const std::string& playlistUrl);
  // Empty, ".", "..", or holding "/", "\\" or NUL: never a folder name.
  static bool isUsableHashId(const std::string& hashId);

  std::vector<std::shared_ptr<MediaDownloadUnit>> mediaDownloadUnitsList;
  bool isNetWorkAccessable = true;
  bool isBlocked() const { return blocked_; }
  bool isLoaded() const { return loaded_; }
  // Tests start over: no tasks, not loaded, no timer.
  void resetForTesting();

 private:
  DownloadManager();
  std::shared_ptr<MediaDownloadUnit> makeUnit(std::shared_ptr<MediaDownloadTaskInfo> task);
  void startUnit(const std::shared_ptr<MediaDownloadUnit>& unit);
  void listFoldersWithoutRows();
  static std::shared_ptr<MediaDownloadTaskInfo> recoveredTask(const std::string& folderName);

  std::shared_ptr<DownloadManager> self_;   // the singleton as its tasks' weak delegate
  std::shared_ptr<DownloadManagerLocalPlay> localPlay_;
  std::weak_ptr<DownloadEventsDelegate> queueEvents_;
  std::weak_ptr<DownloadBadgeViewDelegate> badge_;
  std::shared_ptr<DownloadReportDelegate> reportManager_;   // the launch's report manager; the report delegate
  std::weak_ptr<DownloadReportDelegate> report_;
  std::shared_ptr<kes::Timer> checkTaskQueueTimer_;
  bool loaded_ = false;
  bool blocked_ = false;
};
