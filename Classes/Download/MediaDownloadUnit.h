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

class MediaDownloadUnit : public DownloadActionDelegate, public std::enable_shared_from_this<MediaDownloadUnit> {
 public:
  static constexpr double kCompleteEnoughFraction = 0.8;
  static constexpr double kSizeRecordedFraction = 0.95;
  static constexpr double kBytesPerMegabyte = 1048576.0;
  // A run that ends incomplete is tried again after this long; after more
  // than DownloadActor::kFailedCompletionsBeforeFailure such ends in a row,
  // with no segment fetched between them, the task fails.
  static constexpr double kRetryDelaySeconds = 0.5;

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

  // A segment line of a playlist: the plain file name it is stored under and
  // the line as written (the name itself, the name with a query string, or
  // an absolute http(s) address).
  struct PlaylistSegment {
    std::string name;
    std::string line;
    bool operator==(const PlaylistSegment&) const = default;
  };
  // The segments of a playlist's text, in order: the trimmed lines whose path
  // ends in ".ts". A name that is no plain file name (a "/", "..") is left
  // out, as is a second line for a name already listed.
  static std::vector<PlaylistSegment> segmentsInPlaylist(const std::string& text);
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
  bool segmentsNeeded() const;   // the needed list is not empty
  // The stored playlist's segment names; their addresses go to the task.
  std::optional<std::vector<std::string>> readSegmentsOfStoredPlaylist();

  int incompleteRuns_ = 0;   // in a row, across runs
};
