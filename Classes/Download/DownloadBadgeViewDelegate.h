// Told by the download manager, on the main thread, when a downloading task
// has become complete (after the next waiting task started): the entries
// block of the right menu refreshes its count then.
#pragma once

class DownloadBadgeViewDelegate {
 public:
  virtual ~DownloadBadgeViewDelegate() = default;
  virtual void refreshBadgeViewOnTaskComplete() = 0;
};
