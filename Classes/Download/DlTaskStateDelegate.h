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
  // The downloading task stopped (paused) because the disk refused a write;
  // `neededMegabytes` is what the task still needs. The next waiting task is
  // not started: it would meet the same full disk.
  virtual void downloadingTaskStoppedForSpace(double neededMegabytes) {}
  // While the manager knows the network is gone, a run that ended for want
  // of it waits for the network's return instead of spending its retries.
  virtual bool isNetworkAvailable() { return true; }
};
