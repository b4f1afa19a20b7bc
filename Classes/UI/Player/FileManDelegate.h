// What a material fetcher tells its owner, on the main run loop.
#pragma once

class FileDownloadingEntity;

class FileManDelegate {
 public:
  virtual ~FileManDelegate() = default;
  virtual void onTaskQueueComplete() {}   // every file of the run fetched
  virtual void onOneFileDownloadedComplete(const FileDownloadingEntity& file) {}
};
