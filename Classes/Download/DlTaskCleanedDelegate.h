// Told by the download grid when its last tile was removed. Main thread.
#pragma once

class DlTaskCleanedDelegate {
 public:
  virtual ~DlTaskCleanedDelegate() = default;
  virtual void onDownloadTasksCleaned() {}
};
