// The in-memory download task: what the task's state machine and the download
// manager work on. It carries the segment names still to fetch and measures
// the download speed from the running request queue's byte count.
//
// Thread: main thread only: the unit, its fetch runs, the download manager,
// the local play and the task tile all read and write it there. The state
// stays an atomic only for its readers' load() and exchange().
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Download/DownloadTaskBaseInfoEntity.h"
#include "Classes/Download/LocalPlaylist.h"

class MediaDownloadTaskInfo {
 public:
  static constexpr int kReportsPerSpeedCalculation = 20;
  static constexpr size_t kSpeedSampleCount = 5;

  MediaDownloadTaskInfo();
  MediaDownloadTaskInfo(const MediaDownloadTaskInfo&) = delete;
  MediaDownloadTaskInfo& operator=(const MediaDownloadTaskInfo&) = delete;

  // A new task from a stored row: texts copied, the counts and the state as
  // integers, sizes and fraction as numbers; taskID, the segment list and the
  // speed start empty.
  static std::shared_ptr<MediaDownloadTaskInfo> createFromBaseInfoEntity(const DownloadTaskBaseInfoEntity& entity);
  // A new row record of this task.
  std::shared_ptr<DownloadTaskBaseInfoEntity> baseInfoEntity() const;

  // The queue's bytes received so far, from every progress report; every
  // 20th report recomputes the speed.
  void setQueueTotalSize(uint64_t total);
  void calculateSpeed();
  void clearSpeedBuffer();
  void updateSpeedDiscription();

  std::string speedDiscription() const;
  void setSpeedDiscription(std::string text);

  std::string hashID;
  std::string taskID;   // the episode name; not stored, so empty after a restart
  std::string mediaID;
  std::string mediaName;
  std::string mediaType;
  std::string imageURL;
  std::string downloadTsURL;
  std::string downloadM3U8URL;
  int downloadedTSNum = 0;
  int tsNumAccrodingToM3U8 = 0;
  std::string localDirName;
  std::string M3U8FileName;
  std::vector<std::string> tsNeededFileNameList;   // in playlist order
  // Where a segment is fetched when its playlist line is not its plain name
  // (a query string, an absolute address).
  std::map<std::string, std::string> tsAddressByName;
  // The keys of an encrypted playlist: each kept under its local name in the
  // task folder.
  std::vector<LocalPlaylist::Key> keyFiles;
  std::deque<uint32_t> speedSampleArray;           // oldest first, at most 5
  std::string timeWhenDownloadStart;
  std::string timeWhenStateChanges;
  // Sizes are doubles: a byte count above 16 MiB is not exact in a float.
  double mediaSize = 0;            // MB
  double downloadedSize = 0;       // bytes
  double downloadedPercents = 0;   // 0 to 1
  uint64_t queueTotalSize = 0;
  uint64_t lastQueueTotalSize = 0;
  uint32_t downloadSpeed = 0;      // bytes per second
  int count = 0;                   // progress reports since the last calculation
  double lastCalculateTime = 0;    // seconds since 1970
  std::atomic<int> downloadState{0};

 private:
  void takeSpeedSample(uint32_t sample);

  std::string speedDiscription_ = "0B/S";
};
