// The download manager's local-play operations: the play address of a task,
// the loopback server's start and stop, the completeness test, how far the
// player may seek in a partly downloaded task, playing a task, and the
// preview of an incomplete task, which makes it the downloading task for the
// time of the play and restores the previous order afterwards.
// The download manager owns one and answers its task questions through
// LocalPlayTaskSource, which must outlive it. Main thread; make it with
// std::make_shared (the delayed restore holds it weakly).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Download/LocalHttpServer.h"
#include "Classes/Download/LocalPlayTaskSource.h"

class DownloadManagerLocalPlay : public std::enable_shared_from_this<DownloadManagerLocalPlay> {
 public:
  explicit DownloadManagerLocalPlay(LocalPlayTaskSource& tasks);

  // Preview state.
  bool needOrderControl = false;                       // a preview order is pending
  std::optional<std::string> HashIdOfPriorityTask;     // downloading when the preview began
  int playingTaskOriginState = 0;                      // the previewed task's state before it
  std::shared_ptr<void> playManager;                   // the current local play

  // "http://127.0.0.1:12345" (with the port setting of LocalHttpServer).
  static std::string localHTTPServerAddress();

  // An empty hash id stands for a missing one throughout.
  std::optional<std::string> getLocalMediaURL(const std::string& hashId) const;
  bool isDownLoadComplate(const std::string& hashId) const;
  bool startLocalServer(const std::string& hashId);
  bool startLocalHttpServer_Inner(bool useCachesRoot);   // false when the server cannot listen
  bool stopLocalServer(const std::string& hashId);
  double getEnabledLocalDuration(const std::string& hashId) const;

  void playTask(const std::string& hashId);
  void previewTask(const std::string& hashId);
  void switchFromDownloadingTask(const std::string& downloading, const std::string& taskToDownload);
  void switchBackPriorityTaskDownloading();
  // The local play's player closed.
  void didMoviePlayerExist(const std::shared_ptr<void>& manager, bool mediaPlayed);

  std::shared_ptr<LocalHttpServer> localServer() const { return server_; }   // the last one made

  // Seconds of the leading run of segments on disk less a margin of at least
  // 100 s: the playlist text against the names still to fetch.
  static double enabledDuration(const std::string& playlist, const std::vector<std::string>& neededList);

 private:
  // The task folder's path under the Documents root, else the Caches root.
  std::optional<std::string> playlistPath(const LocalPlayTaskSource::Task& task) const;
  static std::string playAddress(const LocalPlayTaskSource::Task& task);

  LocalPlayTaskSource& tasks_;
  std::shared_ptr<LocalHttpServer> server_;
};
