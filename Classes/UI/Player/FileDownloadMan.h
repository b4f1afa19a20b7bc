// The fetcher of ad material files: deals the files out to three lanes and
// downloads one file per lane at a time through one request queue, each into
// "<savingPath>.temp" first so that a later run resumes it. A fetched file
// whose MD5 differs from its checksum is deleted.
//
// Main thread only: the requests' reports come on the main run loop too. The
// state delegate is not retained.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/Player/FileDownloadingEntity.h"
#include "Classes/UI/Player/FileManDelegate.h"
#include "Platform/Net/HttpQueue.h"
#include "Platform/Net/HttpRequest.h"

class FileDownloadMan : public kes::HttpRequestDelegate,
                        public kes::HttpQueueDelegate,
                        public std::enable_shared_from_this<FileDownloadMan> {
 public:
  static constexpr int kLaneCount = 4;

  static std::shared_ptr<FileDownloadMan> initWithFileList(std::vector<FileDownloadingEntity> fileList);
  explicit FileDownloadMan(std::vector<FileDownloadingEntity> fileList);

  void startDownload();
  void pauseDownload();   // cancels every request of the queue
  void blockDownload();   // stops the queue without any report

  // Escapes what may not stand in an address (spaces, quotes, non-ASCII
  // bytes, ...) and leaves the address's own punctuation alone.
  static std::string escapedUrl(const std::string& url);

  std::weak_ptr<FileManDelegate> stateDelegate;
  int maxJobNumber = 3;

  std::vector<FileDownloadingEntity> downloadBuffer(int lane) const;   // lanes 0..3
  std::shared_ptr<kes::HttpQueue> queue() const { return queue_; }
  bool requestFailed() const { return requestFailed_; }
  bool connectionFailed() const { return connectionFailed_; }
  bool connectionTimeOut() const { return connectionTimeOut_; }
  bool downloadPaused() const { return downloadPaused_; }
  bool isNetWorkRedirector() const { return isNetWorkRedirector_; }
  bool downloadBlocked() const { return downloadBlocked_; }

  void requestFinished(const std::shared_ptr<kes::HttpRequest>& request) override;
  void requestFailed(const std::shared_ptr<kes::HttpRequest>& request) override;
  void queueFinished(kes::HttpQueue& queue) override;

 private:
  std::shared_ptr<kes::HttpRequest> requestFor(const FileDownloadingEntity& file, int lane);
  void queueFirstOfLane(int lane);
  static void checkFile(const FileDownloadingEntity& file);

  std::vector<FileDownloadingEntity> fileList_;
  std::array<std::vector<FileDownloadingEntity>, kLaneCount> downloadBuffers_;   // downloadBuffer1..4
  std::shared_ptr<kes::HttpQueue> queue_;
  bool requestFailed_ = false;
  bool connectionFailed_ = false;
  bool connectionTimeOut_ = false;
  bool downloadPaused_ = false;
  bool isNetWorkRedirector_ = false;
  bool downloadBlocked_ = false;
};
