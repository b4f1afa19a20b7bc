// The process-wide ad-data distributor: loads the ad strategy (version map,
// redirect configuration, material lists). Start-up and the foreground entry
// start it; for now it records each load in the log.
#pragma once

class AdDataDistribute {
 public:
  static AdDataDistribute& sharedInstance();

  // YES: a fresh cached reply first, else the network; NO: the network.
  void loadAdStratagy(bool useFreshCache);
  int loadCount() const { return loadCount_; }
  bool lastLoadUsedCache() const { return lastUsedCache_; }

 private:
  AdDataDistribute() = default;
  int loadCount_ = 0;
  bool lastUsedCache_ = false;
};
