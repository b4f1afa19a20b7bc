// What a fetch run (DownloadActor) tells the task it works for. The run may
// send notifyDownloadStateChanged() from the thread that sets up a segment
// run; everything else comes on the main thread.
#pragma once

class DownloadActionDelegate {
 public:
  virtual ~DownloadActionDelegate() = default;
  virtual void notifyM3u8DownloadComplete() {}
  virtual void notifymediaDownloadComplete() {}
  virtual void notifyTsDownloadComplete() {}
  virtual void notifyDownloadPause() {}
  virtual void notifyDownloadStateChanged(int state) {}
  virtual void UpdateDownloadProgress(float received, float total) {}
  // The run ended for good without finishing what it was for (a refused
  // status, a failed request, a time-out, a lost connection, segments still
  // missing); a pause is not such an end.
  virtual void notifyRunEndedIncomplete() {}
  // A file of the run could not be written; its partial files are removed.
  virtual void notifyStorageFailed() {}
  // The key run ended: every key is in the task folder, or some key was
  // refused (a lost connection or a time-out is an incomplete end instead).
  virtual void notifyKeysDownloadComplete() {}
  virtual void notifyKeyDownloadFailed() {}
};
