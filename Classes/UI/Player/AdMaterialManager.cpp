/*
 * Keeps ad material files on disk in step with the material lists. A new list adds unknown
 * materials to the table and collects the files not yet on disk; starting a fetch hands that
 * collection to a new FileDownloadMan, which reports back when its queue is done. The player's
 * lookups need both a row and its file, so a material that is registered but not yet fetched is
 * not offered. A separate thread clears out old files using only its own argument, the table and
 * the file helpers, not the manager's lists or flags.
 */
#include "Classes/UI/Player/AdMaterialManager.h"

#include <chrono>
#include <thread>

#include "Classes/UI/Player/DBServiceADMaterial.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Classes/Utility/Utility_File.h"
#include "Platform/Foundation/Log.h"

AdMaterialManager& AdMaterialManager::sharedInstance() {
  static AdMaterialManager* instance = new AdMaterialManager();
  return *instance;
}

// The empty deleter lets selfHandle_ point at this object without owning it. The thread is started
// in the body, when every member has been built.
AdMaterialManager::AdMaterialManager() : selfHandle_(this, [](FileManDelegate*) {}) {
  cleaner_ = std::jthread([this] { threadRemoveOldAdMaterials(std::chrono::system_clock::now()); });
}

void AdMaterialManager::downloadAdMaterials(const std::vector<ADMaterialEntity>& materials) {
  if (materials.empty()) return;
  listMaterialToDownload_.clear();
  DBServiceADMaterial& table = DBServiceADMaterial::sharedInstance();
  for (const auto& material : materials) {
    // An entry without an address or a usable file name is passed over, and the rest of the list
    // still goes on.
    if (material.downloadUrl.empty()) continue;
    auto record = AdMaterialDBEntity::createFromADMaterialEntity(material);
    if (!record) {
      kes::Log::format("Ad material with an unusable file name skipped: %s", material.downloadUrl.c_str());
      continue;
    }
    // A known row is never updated, even when the server's values changed.
    if (!table.checkAdMatInfoExists(*record)) table.addMaterialInfoRecord(*record);
    // The file decides, not the row: a material registered earlier is queued again as long as its
    // file is missing.
    if (!Utility_File::fileExistsAtPath(record->savingPath)) listMaterialToDownload_.push_back(*record);
  }
  if (listMaterialToDownload_.empty()) return;
  listFilesToDownload_.clear();
  for (const auto& record : listMaterialToDownload_) {
    FileDownloadingEntity file;
    file.fileName = record.fileName;
    file.urlString = record.downloadUrl;
    file.savingPath = record.savingPath;
    file.checkSum = record.checkSum;
    file.needMD5CheckSum = true;
    listFilesToDownload_.push_back(file);
  }
  adDownloadingTasksInited_ = true;
}

bool AdMaterialManager::adDownloadingTaskExists() const {
  return adDownloadingTasksInited_ && !listFilesToDownload_.empty();
}

// The delegate is detached before the fetcher is blocked, so a fetcher being dropped has no way to
// report completion to the manager through it.
void AdMaterialManager::dropDownloadMan() {
  if (!downloadMan_) return;
  downloadMan_->stateDelegate.reset();
  downloadMan_->blockDownload();
  downloadMan_.reset();
}

void AdMaterialManager::startDownloadThread() {
  KES_LOG_TRACE();
  dropDownloadMan();
  isDownloading_ = true;
  downloadMan_ = FileDownloadMan::initWithFileList(listFilesToDownload_);
  // Set before the start, so that the fetcher already has someone to tell when its queue
  // completes.
  downloadMan_->stateDelegate = selfHandle_;
  // Starting only queues the first request of each lane: no thread needed.
  downloadMan_->startDownload();
}

// The paused fetcher is kept, but startDownloadThread does not resume it: it drops it and builds a
// new one from the file list.
void AdMaterialManager::stopDownload() {
  KES_LOG_TRACE();
  if (!downloadMan_ || !isDownloading_) return;
  downloadMan_->pauseDownload();
  isDownloading_ = false;
}

// Only the last component of the address counts, so the same file name under another host or
// folder finds the same row.
std::shared_ptr<AdMaterialPlayInfo> AdMaterialManager::admaterialInfoWithUrl(const std::string& url) {
  const std::string name = AdMaterialDBEntity::lastComponent(url);
  if (name.empty()) return nullptr;
  auto record = DBServiceADMaterial::sharedInstance().adMaterialInfoWithFileName(name);
  if (!record || !Utility_File::fileExistsAtPath(record->savingPath)) return nullptr;
  return record->adMaterialPlayInfo();
}

void AdMaterialManager::onTaskQueueComplete() {
  // The manager is idle again before the delegate is told, so a delegate that asks
  // adDownloadingTaskExists gets false.
  downloadMan_.reset();
  isDownloading_ = false;
  adDownloadingTasksInited_ = false;
  // The episodes held back for the materials go on now.
  if (auto delegate = downCompletedDelegate.lock()) delegate->adDownCompletedResumeTasks();
}

void AdMaterialManager::threadRemoveOldAdMaterials(kes::WallTime now) {
  DBServiceADMaterial& table = DBServiceADMaterial::sharedInstance();
  const auto maxAge = std::chrono::duration<double>(kMaxMaterialAgeSeconds);
  for (const auto& record : table.allAdMaterialInfo()) {
    // Only a file of the cache folder is ever deleted, whatever the row says.
    auto path = KesFilePathManager::sharedInstance().adMaterialFullFileName(record.fileName);
    if (!path || !Utility_File::fileExistsAtPath(*path)) continue;
    auto created = Utility_File::fileCreationDate(*path);
    // A file whose creation date can't be read is kept. One exactly 30 days old stays too; at 31
    // days it goes.
    if (!created || now - *created <= maxAge) continue;
    // The row goes only after its file, so a failed deletion leaves the row and a later clean-up
    // can find the file again.
    if (Utility_File::deleteFile(*path)) table.deleteMaterialInfo(record);
  }
}

void AdMaterialManager::reset() {
  dropDownloadMan();
  listMaterialToDownload_.clear();
  listFilesToDownload_.clear();
  adDownloadingTasksInited_ = false;
  isDownloading_ = false;
}
