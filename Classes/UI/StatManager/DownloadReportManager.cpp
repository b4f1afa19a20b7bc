/*
 * Checks for the main thread, then reports each added task through a temporary
 * DownloadReportAddingTask.
 */
#include "Classes/UI/StatManager/DownloadReportManager.h"

#include "Classes/UI/StatManager/DownloadReportAddingTask.h"
#include "Platform/Foundation/ThreadCheck.h"

void DownloadReportManager::onAddingNewTask(const std::string& hashId, const std::string& mediaId) {
  KES_CHECK_MAIN_THREAD();
  DownloadReportAddingTask().reportAddingTask(hashId, mediaId);
}
