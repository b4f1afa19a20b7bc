/*
 * Converts a download task between its stored row and its in-memory form, and turns the queue's
 * running byte count into a speed text. Progress reports enter through setQueueTotalSize, which
 * now and then runs calculateSpeed. That compares the total with the one kept from the calculation
 * before, feeds the rate into a short sample window and renews the text.
 */
#include "Classes/Download/MediaDownloadTaskInfo.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <numeric>

#include "Platform/Foundation/Date.h"

namespace {

constexpr uint32_t kKilobyte = 1024;
constexpr uint32_t kMegabyte = 1048576;
constexpr double kShownMegabytesCap = 5.0;
constexpr double kShortestSpeedWindow = 0.01;   // seconds
constexpr double kLongestSpeedWindow = 2.0;

double secondsNow() { return kes::Date::secondsSince1970(kes::Date::now()); }

std::string speedText(uint32_t speed) {
  char text[32];
  if (speed < kKilobyte) {
    std::snprintf(text, sizeof text, "%ldB/S", static_cast<long>(speed));
  } else if (speed < kMegabyte) {
    std::snprintf(text, sizeof text, "%ldKB/S", static_cast<long>(speed >> 10));
  } else {
    // Exactly 1 MB/s reads as "1.00MB/S" too.
    double megabytes = std::min(static_cast<double>(speed) / kMegabyte, kShownMegabytesCap);
    // The cap holds only for the text: 8 MB/s reads "5.00MB/S" while downloadSpeed keeps the full
    // value.
    std::snprintf(text, sizeof text, "%.2fMB/S", megabytes);
  }
  return text;
}

uint32_t truncatedToUInt32(double value) {
  constexpr double kMax = std::numeric_limits<uint32_t>::max();
  // Written as a negated comparison so that NaN gives 0 too; converting NaN or an out-of-range
  // double to an integer is undefined.
  if (!(value > 0)) return 0;
  return value >= kMax ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(value);
}

}  // namespace

MediaDownloadTaskInfo::MediaDownloadTaskInfo() : lastCalculateTime(secondsNow()) {}

std::shared_ptr<MediaDownloadTaskInfo> MediaDownloadTaskInfo::createFromBaseInfoEntity(
    const DownloadTaskBaseInfoEntity& entity) {
  auto task = std::make_shared<MediaDownloadTaskInfo>();
  task->hashID = entity.hashID;
  task->mediaID = entity.mediaID;
  task->mediaName = entity.mediaName;
  task->mediaType = entity.mediaType;
  task->imageURL = entity.imageURL;
  task->downloadTsURL = entity.downloadTsURL;
  task->downloadM3U8URL = entity.downloadM3U8URL;
  task->downloadedTSNum = static_cast<int>(entity.downloadedTSNum.value_or(0));
  task->tsNumAccrodingToM3U8 = static_cast<int>(entity.tsNumAccrodingToM3U8.value_or(0));
  task->localDirName = entity.localDirName;
  task->M3U8FileName = entity.m3u8FileName;
  task->timeWhenDownloadStart = entity.timeWhenDownloadStart;
  task->timeWhenStateChanges = entity.timeWhenStateChanges;
  task->mediaSize = entity.mediaSize.value_or(0);
  task->downloadedSize = entity.downloadedSize.value_or(0);
  task->downloadedPercents = entity.downloadedPercents.value_or(0);
  task->downloadState = static_cast<int>(entity.downloadState.value_or(0));
  return task;
}

std::shared_ptr<DownloadTaskBaseInfoEntity> MediaDownloadTaskInfo::baseInfoEntity() const {
  auto entity = std::make_shared<DownloadTaskBaseInfoEntity>();
  entity->hashID = hashID;
  entity->mediaName = mediaName;
  entity->mediaID = mediaID;
  entity->mediaType = mediaType;
  entity->downloadTsURL = downloadTsURL;
  entity->downloadM3U8URL = downloadM3U8URL;
  entity->downloadState = downloadState.load();
  entity->downloadedTSNum = downloadedTSNum;
  entity->tsNumAccrodingToM3U8 = tsNumAccrodingToM3U8;
  entity->localDirName = localDirName;
  entity->timeWhenDownloadStart = timeWhenDownloadStart;
  entity->timeWhenStateChanges = timeWhenStateChanges;
  entity->mediaSize = mediaSize;
  entity->downloadedSize = downloadedSize;
  entity->downloadedPercents = downloadedPercents;
  entity->m3u8FileName = M3U8FileName;
  entity->imageURL = imageURL;
  return entity;
}

void MediaDownloadTaskInfo::setQueueTotalSize(uint64_t total) {
  queueTotalSize = total;
  if (++count < kReportsPerSpeedCalculation) return;
  count = 0;
  calculateSpeed();
}

void MediaDownloadTaskInfo::calculateSpeed() {
  double now = secondsNow();
  // Without an earlier total there is no interval to measure, so this round only sets the baseline
  // for the next one.
  if (lastQueueTotalSize == 0) {
    downloadSpeed = 0;
  } else {
    // A new request queue counts from 0 again: that reads as no progress.
    uint64_t delta = queueTotalSize > lastQueueTotalSize ? queueTotalSize - lastQueueTotalSize : 0;
    double elapsed = now - lastCalculateTime;
    // A gap that is too short, too long or negative (the wall clock was set back) gives no sample,
    // and downloadSpeed keeps its last value. For example, 512000 bytes in 0.5 seconds give
    // 1024000, shown as "1000KB/S".
    if (elapsed >= kShortestSpeedWindow && elapsed <= kLongestSpeedWindow) {
      takeSpeedSample(truncatedToUInt32(static_cast<double>(delta) / elapsed));
    }
  }
  // Total and time move on even when no sample was taken, so the next interval never includes the
  // one just skipped.
  lastQueueTotalSize = queueTotalSize;
  lastCalculateTime = now;
  updateSpeedDiscription();
}

void MediaDownloadTaskInfo::takeSpeedSample(uint32_t sample) {
  downloadSpeed = sample;
  speedSampleArray.push_back(sample);
  if (speedSampleArray.size() > kSpeedSampleCount) speedSampleArray.pop_front();
  // Until the window is full the newest sample stands alone; then the mean of the window is used.
  // Samples 100, 200, 300, 400 and 500 give 300, and a following 600 pushes out the 100 and gives
  // 400. The sum is 64-bit because five 32-bit samples can exceed 32 bits.
  if (speedSampleArray.size() == kSpeedSampleCount) {
    uint64_t sum = std::accumulate(speedSampleArray.begin(), speedSampleArray.end(), uint64_t{0});
    downloadSpeed = static_cast<uint32_t>(sum / kSpeedSampleCount);
  }
}

// Empties the window so that speeds from before a state change do not weigh on the mean after it.
void MediaDownloadTaskInfo::clearSpeedBuffer() {
  downloadSpeed = 0;
  setSpeedDiscription("0B/S");
  speedSampleArray.clear();
}

void MediaDownloadTaskInfo::updateSpeedDiscription() { setSpeedDiscription(speedText(downloadSpeed)); }

std::string MediaDownloadTaskInfo::speedDiscription() const { return speedDiscription_; }

void MediaDownloadTaskInfo::setSpeedDiscription(std::string text) { speedDiscription_ = std::move(text); }
