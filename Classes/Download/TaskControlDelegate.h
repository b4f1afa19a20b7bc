// What the download page asks of the download manager: start, pause, delete
// and preview a task by its hash id, and a fresh snapshot of every task.
// Main thread. The page does not retain its task controller.
#pragma once

#include <string>
#include <vector>

#include "Classes/Download/MediaDownloadDisplayInfo.h"

class TaskControlDelegate {
 public:
  virtual ~TaskControlDelegate() = default;
  virtual void startTask(const std::string& hashId) {}
  virtual void pauseTask(const std::string& hashId) {}
  virtual void deleteTask(const std::string& hashId) {}
  virtual void previewTask(const std::string& hashId) {}
  virtual std::vector<MediaDownloadDisplayInfo> queryTaskDisplayInfo() const { return {}; }
};
