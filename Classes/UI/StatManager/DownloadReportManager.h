// The download manager's report delegate: one download-added report for each
// task it adds.
#pragma once

#include <string>

#include "Classes/Download/DownloadReportDelegate.h"

class DownloadReportManager : public DownloadReportDelegate {
 public:
  void onAddingNewTask(const std::string& hashId, const std::string& mediaId) override;
};
