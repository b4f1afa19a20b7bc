// What the download manager tells about its queue: a task is downloading or
// waiting (at every task check), the queue went empty, an added task started
// at once. Every operation is optional.
#pragma once

class DownloadEventsDelegate {
 public:
  virtual ~DownloadEventsDelegate() = default;
  virtual void taskBreathing() {}
  virtual void tasksQueueComplete() {}
  virtual void addNewTaskAndTurnToDownloading() {}
};
