// The download-added report of one task, made and dropped for each report.
#pragma once

#include <string>

class DownloadReportAddingTask {
 public:
  std::string reportUrl;

  // Hands the report over; id carries the media id, ih the hash id.
  void reportAddingTask(const std::string& hashId, const std::string& mediaId);
};
