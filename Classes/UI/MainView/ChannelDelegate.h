// What the channel menu, the history, download and settings entries and the
// detail page ask of the main screen. Every operation is optional. Main
// thread only.
#pragma once

#include <string>

class ChannelDelegate {
 public:
  virtual ~ChannelDelegate() = default;

  virtual void sendChannelKey(const std::string& key) {}
  virtual void createSettingView() {}
  virtual void createDownloadView() {}
  virtual void createHistoryView() {}
  // The download page or the history page 0.35 s later.
  virtual void delayForMoveDownloadRight() {}
  virtual void delayForMoveHistoryLeft() {}
};
