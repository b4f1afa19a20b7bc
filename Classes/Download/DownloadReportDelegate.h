// What the download manager tells its report delegate: a task was stored and
// started or queued.
#pragma once

#include <string>

class DownloadReportDelegate {
 public:
  virtual ~DownloadReportDelegate() = default;
  virtual void onAddingNewTask(const std::string& hashId, const std::string& mediaId) {}
};
