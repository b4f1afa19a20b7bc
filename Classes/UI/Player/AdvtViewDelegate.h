// What the advertiser page tells the player view when it closes: why (1001
// the user closed it, 1002 the program did) and how long it was open.
#pragma once

class AdvertisingEmbeddedPage;

enum AdvtViewCloseReason : int { AdvtViewClosedByUser = 1001, AdvtViewClosedByProgram = 1002 };

class AdvtViewDelegate {
 public:
  virtual ~AdvtViewDelegate() = default;
  virtual void didAdvtViewClosed(int reason, double showTime) {}
};
