#include "Classes/UI/StatManager/DownloadReportManager.h"

#include "Classes/UI/StatManager/DownloadReportAddingTask.h"

void DownloadReportManager::onAddingNewTask(const std::string& hashId, const std::string& mediaId) {
  DownloadReportAddingTask().reportAddingTask(hashId, mediaId);
}
