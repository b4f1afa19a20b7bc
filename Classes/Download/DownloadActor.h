// One fetch run of a download task: either the playlist run (one request) or
// a segment run (the missing segments in four lanes fetched in parallel, each
// lane one segment after another) on its own request queue. It keeps the
// run's failure flags, checks every reply (status 200 or 206 only; the
// "Server" header against the server token) and reports to its task.
//
// Main thread: the run is started there, and every reply, progress report
// and the queue's end come there.
// Ownership: the run shares the task with its unit; the delegate (the unit)
// is not retained. Every run is a new actor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Download/DownloadActionDelegate.h"
#include "Classes/Download/LocalPlaylist.h"
#include "Classes/Download/MediaDownloadTaskInfo.h"
#include "Platform/Net/HttpQueue.h"
#include "Platform/Net/HttpRequest.h"

class DownloadActor : public kes::HttpRequestDelegate,
                      public kes::HttpQueueDelegate,
                      public std::enable_shared_from_this<DownloadActor> {
 public:
  static constexpr int kLaneCount = 4;
  static constexpr int kPlaylistRetries = 7;
  static constexpr int kSegmentRetries = 5;
  static constexpr int kFailedCompletionsBeforeFailure = 4;
  static constexpr const char* kPlaylistTemporaryName = "playlist.temp";
  static constexpr double kDefaultTimeOutSeconds = 10.0;

  // How long a request may go without progress before an attempt times out.
  // Tests shorten it: a stalled server then times out within their bounds.
  static void setTimeOutSeconds(double seconds);
  static double timeOutSeconds();

  static std::shared_ptr<DownloadActor> initWithMediaInfo(std::shared_ptr<MediaDownloadTaskInfo> mediaInfo);
  explicit DownloadActor(std::shared_ptr<MediaDownloadTaskInfo> mediaInfo);

  // Item i goes to list i mod n, in order.
  static std::vector<std::vector<std::string>> devideLargeArrayIntoSmall(const std::vector<std::string>& items,
                                                                         int n);

  void initRequestQueue();
  void downloadPlayListFile();
  void startDownloadTsFile();
  // The key run of an encrypted playlist: every key into the task folder.
  void startDownloadKeyFiles(const std::vector<LocalPlaylist::Key>& keys);
  void pauseDownload();
  void pauseDownloadWithOutNotify();
  void blockDownload();

  // The files a refused ("Server") reply may have left: removed when the run
  // is blocked and again before the task is restarted, so that nothing from
  // that server is kept or resumed.
  void discardRefusedFiles();

  void requestFinished(const std::shared_ptr<kes::HttpRequest>& request) override;
  void requestFailed(const std::shared_ptr<kes::HttpRequest>& request) override;
  void requestDidReceiveResponseHeaders(const std::shared_ptr<kes::HttpRequest>& request,
                                        const kes::HttpHeaders& headers) override;
  void queueReceivedBytes(kes::HttpQueue& queue, uint64_t bytes, uint64_t totalBytes) override;
  void queueFinished(kes::HttpQueue& queue) override;
  void queueComplete();
  void setProgress(uint64_t queueBytesSoFar);

  std::vector<std::string> lane(int index) const;   // 0 to 3, a copy
  // The segment's address: its playlist line when that was not the plain
  // name, else downloadTsURL followed by the name.
  static std::string segmentAddress(MediaDownloadTaskInfo& task, const std::string& name);

  std::string downloadFolderName;
  std::shared_ptr<kes::HttpQueue> requestQueue;
  std::shared_ptr<MediaDownloadTaskInfo> currentMediaInfo;
  bool currentReqIsForM3U8 = false;
  bool currentReqIsForKeys = false;
  bool m3u8ReqFinishedJustNow = false;
  bool isNetWorkRedirector = false;
  bool requestFailedFlag = false;   // `requestFailed`; renamed, the operation has that name
  bool downloadPaused = false;
  bool connectionFailed = false;
  bool connectionTimeOut = false;
  bool downloadBlocked = false;
  // A file of the run could not be written (the disk is full, or the folder
  // is gone): retrying cannot help until the user has made room.
  bool storageFailed = false;
  int requesetFailedTimes = 0;
  int maxJobNumber = kLaneCount;
  std::weak_ptr<DownloadActionDelegate> actionDelegate;

 private:
  void initJobBuffer();
  void addDownloadJob(int laneIndex);
  void cancelQueue();
  void stopAddingRequests();
  void reportState(int state);
  std::shared_ptr<kes::HttpRequest> makeFileRequest(const std::string& url, const std::string& destination,
                                                    const std::string& temporary, int retries);
  void handleSegmentFinished(const std::shared_ptr<kes::HttpRequest>& request, const std::string& name);
  bool everySegmentFetched() const;
  void endIncomplete();
  void removeUnfinishedFiles();

  std::vector<std::string> downloadBuffer_[kLaneCount];   // downloadBuffer1 ... downloadBuffer4
  // Set by a pause or a block: no later report adds a request.
  bool stopped_ = false;
  std::vector<std::string> refusedFiles_;
  std::vector<std::string> failedSegments_;   // answered with a refused status
  std::vector<std::string> unfinishedFiles_;  // temporary files of a run that could not write
  size_t keysAsked_ = 0;
  size_t keysFetched_ = 0;
  bool otherFailure_ = false;                 // a failure that is no cancel, time-out or lost connection
};
