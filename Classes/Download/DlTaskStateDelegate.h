// What a task (MediaDownloadUnit) tells the download manager when its
// downloading ends, so the manager can start the next waiting task.
// Main thread.
#pragma once

class DlTaskStateDelegate {
 public:
  virtual ~DlTaskStateDelegate() = default;
  virtual void downloadingTaskPaused() {}
  virtual void downloadingTaskCompleted() {}
  virtual void downloadingTaskFailed() {}
};
