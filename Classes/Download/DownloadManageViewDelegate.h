// Told by the download page when its back button is pressed; the page does
// not pop itself. Optional; main thread.
#pragma once

class DownloadViewController;

class DownloadManageViewDelegate {
 public:
  virtual ~DownloadManageViewDelegate() = default;
  virtual void onBackwardFromDownloadButtonTaped(DownloadViewController& page) {}
};
