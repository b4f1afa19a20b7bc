// The ad-material cache: registers each material list in the ADMaterial
// table, keeps the list of files still missing, fetches them while the
// application is in the background, answers the cached file of a material
// address, and once per process removes files older than 30 days.
//
// Main thread, except the clean-up, which runs once on a thread of the
// manager's own, started with the singleton and joined when the manager goes.
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/UI/Player/ADMaterialEntity.h"
#include "Classes/Download/AdDownCompletedDelegate.h"
#include "Classes/UI/Player/AdMaterialDBEntity.h"
#include "Classes/UI/Player/AdMaterialPlayInfo.h"
#include "Classes/UI/Player/FileDownloadMan.h"
#include "Classes/UI/Player/FileDownloadingEntity.h"
#include "Classes/UI/Player/FileManDelegate.h"
#include "Platform/Foundation/Clock.h"

class AdMaterialManager : public FileManDelegate {
 public:
  static constexpr double kMaxMaterialAgeSeconds = 2592000.0;   // 30 days

  static AdMaterialManager& sharedInstance();
  AdMaterialManager(const AdMaterialManager&) = delete;
  AdMaterialManager& operator=(const AdMaterialManager&) = delete;

  void downloadAdMaterials(const std::vector<ADMaterialEntity>& materials);
  bool adDownloadingTaskExists() const;   // files still to fetch
  void startDownloadThread();
  void stopDownload();                    // pauses a running fetch
  std::shared_ptr<AdMaterialPlayInfo> admaterialInfoWithUrl(const std::string& url);

  void onTaskQueueComplete() override;
  void onOneFileDownloadedComplete(const FileDownloadingEntity&) override {}

  // Deletes every material file created more than 30 days before `now`, and
  // then its row. The clean-up thread runs it with the current time.
  void threadRemoveOldAdMaterials(kes::WallTime now);

  // Told when a fetch run has fetched every file; not retained.
  std::weak_ptr<AdDownCompletedDelegate> downCompletedDelegate;

  bool isDownloading() const { return isDownloading_; }
  const std::vector<AdMaterialDBEntity>& listMaterialToDownload() const { return listMaterialToDownload_; }
  const std::vector<FileDownloadingEntity>& listFilesToDownload() const { return listFilesToDownload_; }
  std::shared_ptr<FileDownloadMan> downloadMan() const { return downloadMan_; }
  // Back to idle without any report: drops the fetcher and the fetch list.
  // Tests use it between cases.
  void reset();

 private:
  AdMaterialManager();
  void dropDownloadMan();

  std::vector<AdMaterialDBEntity> listMaterialToDownload_;
  std::vector<FileDownloadingEntity> listFilesToDownload_;
  bool adDownloadingTasksInited_ = false;
  bool isDownloading_ = false;
  std::shared_ptr<FileDownloadMan> downloadMan_;
  std::shared_ptr<FileManDelegate> selfHandle_;   // the singleton is never freed; lets the fetcher hold it weakly
  std::jthread cleaner_;                          // last: joined before the rest goes
};
