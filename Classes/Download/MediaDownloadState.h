// The state codes of a download task, as stored in LocalMedia.downloadState
// and held by the in-memory task. 0 is a new in-memory record whose first
// state is not set yet; it is never stored.
#pragma once

enum MediaDownloadState : int {
  MediaDownloadStateDownloading = 1,   // its requests run; at most one task at a time
  MediaDownloadStatePaused = 2,        // stopped by the user
  MediaDownloadStateWaiting = 3,       // queued behind the downloading task
  MediaDownloadStateComplete = 4,
  MediaDownloadStateFailed = 5,        // downloading again starts from the playlist
};
