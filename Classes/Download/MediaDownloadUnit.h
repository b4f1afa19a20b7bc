// One download task's state machine: it holds the task, decides what to
// fetch next (the playlist, or the segments still missing on disk), resumes
// from what the task folder already holds, applies the completion rules and
// tells the download manager through DlTaskStateDelegate.
//
// Main thread only (checked where the state changes). Ownership: the unit
// owns the task and its runs; the manager (dlStateDelegate) is not retained.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Download/DBServiceMediaDownload.h"
#include "Classes/Download/DlTaskStateDelegate.h"
#include "Classes/Download/DownloadActionDelegate.h"
#include "Classes/Download/DownloadActor.h"
#include "Classes/Download/MediaDownloadTaskInfo.h"
#include "Platform/Foundation/Timer.h"

class MediaDownloadUnit : public DownloadActionDelegate, public std::enable_shared_from_this<MediaDownloadUnit> {
 public:
  static constexpr double kCompleteEnoughFraction = 0.8;
  static constexpr double kSizeRecordedFraction = 0.95;
  static constexpr double kBytesPerMegabyte = 1048576.0;
  // A run that ends incomplete (a stall, a lost connection, a refused or
  // failed request) is tried again after a growing wait: 2, 4, 8, 16 and 32 s,
  // so a service back within about a minute completes the episode by itself.
  // The end after the last retry, with no segment fetched between them,
  // fails the task.
  static constexpr double kFirstRetryDelaySeconds = 2.0;
  static constexpr int kRetriesBeforeFailure = 5;
  static double retryDelaySeconds(int retry);   // retry counts from 1

  static std::shared_ptr<MediaDownloadUnit> init();
  explicit MediaDownloadUnit(DBServiceMediaDownload& database);

  void setMediaTaskInfo(std::shared_ptr<MediaDownloadTaskInfo> info) { mediaTaskInfo = std::move(info); }
  void setDlStateDelegate(std::weak_ptr<DlTaskStateDelegate> delegate) { dlStateDelegate = std::move(delegate); }

  void startDownload();
  void downloadM3U8();
  void downloadTS();
  void downloadUncompletedTS();
  void loadUnCompletedTSFileName();
  void pauseDownload();
  void pauseDownloadWithOutStratingNext();
  void blockDownload();
  void continueDownload();
  void setMediaDownloadState(int state);
  bool checkM3U8Completion() const;
  // Segment names of the stored playlist; nullopt without a playlist. A name
  // that is no plain file name (a "/", "..") is left out: it would leave the
  // task folder.
  std::optional<std::vector<std::string>> getTSFilesFromM3U8() const;
  bool parsePlayListFile();
  void copyHistoryMediaFiles();
  void resetDownloadInfo();
  static std::string getCurrentTime();

  void notifyM3u8DownloadComplete() override;
  void notifymediaDownloadComplete() override;
  void notifyTsDownloadComplete() override;
  void notifyDownloadPause() override {}
  void notifyDownloadStateChanged(int state) override;
  void UpdateDownloadProgress(float received, float total) override;
  void notifyRunEndedIncomplete() override;
  void notifyStorageFailed() override;
  // The disk has no room: paused (stored when the row can still be written)
  // and the manager told, without starting another task.
  void stopForSpace();
  void notifyKeysDownloadComplete() override;
  void notifyKeyDownloadFailed() override;

  // A retry of an incomplete run is scheduled and has not started yet.
  bool isWaitingToRetry() const { return retryTimer_ && retryTimer_->isValid(); }
  // The scheduled retry's wait in seconds and its due time on the loop's
  // clock; both 0 when none is waiting.
  double retryWaitSeconds() const { return isWaitingToRetry() ? retryTimer_->interval() : 0; }
  double retryDueAt() const { return isWaitingToRetry() ? retryTimer_->fireDate() : 0; }

  // A segment line of a playlist: the plain file name it is stored under and
  // the line as written (the name itself, the name with a query string, or
  // an absolute http(s) address).
  struct PlaylistSegment {
    std::string name;
    std::string line;
    bool operator==(const PlaylistSegment&) const = default;
  };
  // The segments of a playlist's text, in order: the trimmed lines whose path
  // ends in ".ts" (any case). A name that is no plain file name (a "/", "..") is left
  // out, as is a second line for a name already listed.
  static std::vector<PlaylistSegment> segmentsInPlaylist(const std::string& text);
  // The plain file name of a trimmed segment line: its path without query,
  // its escapes undone, ending in ".ts" in any letter case and naming no
  // other folder; nullopt for any other line.
  static std::optional<std::string> segmentNameOfLine(const std::string& line);
  static std::vector<std::string> segmentNamesInPlaylist(const std::string& text);

  std::shared_ptr<MediaDownloadTaskInfo> mediaTaskInfo;
  std::weak_ptr<DlTaskStateDelegate> dlStateDelegate;
  std::shared_ptr<DownloadActor> tsFileDownloader;
  std::shared_ptr<DownloadActor> playListDownloader;
  std::shared_ptr<DownloadActor> currentDownloader;
  DBServiceMediaDownload& dbDownload;

 private:
  std::optional<std::string> playlistPath() const;
  void recordStateChange(int oldState, int state);
  void failForTooFewSegments();
  void cancelRetry();
  bool segmentsNeeded() const;   // the needed list is not empty
  // The stored playlist's segment names; their addresses go to the task.
  std::optional<std::vector<std::string>> readSegmentsOfStoredPlaylist();
  std::optional<std::string> sourcePlaylistPath() const;
  std::optional<std::string> storedPlaylistText() const;
  // Keeps the fetched playlist beside and writes the local one from it.
  void localizePlaylist(bool fetchedJustNow);
  std::vector<LocalPlaylist::Key> missingKeys() const;
  void downloadKeys(const std::vector<LocalPlaylist::Key>& keys);

  int incompleteRuns_ = 0;   // in a row, across runs
  std::shared_ptr<kes::Timer> retryTimer_;
};
