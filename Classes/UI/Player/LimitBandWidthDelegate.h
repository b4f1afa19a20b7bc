// The download manager's bandwidth switch while a remote stream plays.
#pragma once

class LimitBandWidthDelegate {
 public:
  virtual ~LimitBandWidthDelegate() = default;
  virtual void limitBandWidthWhenPlayRemote() {}
  virtual void resetBandWidthWhenPlayRemoteCompleted() {}
};
