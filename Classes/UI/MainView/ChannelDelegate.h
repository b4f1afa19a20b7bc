// What the detail page asks of the main screen: open the download screen
// (it slides in 0.35 s later). The main screen implements it.
#pragma once

class ChannelDelegate {
 public:
  virtual ~ChannelDelegate() = default;
  virtual void delayForMoveDownloadRight() {}
};
