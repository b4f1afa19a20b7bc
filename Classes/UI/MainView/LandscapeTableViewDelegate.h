// What the channel table tells the main screen about its pages and loads.
// Every report is optional. Main thread; the table does not retain it.
#pragma once

#include <string>

class LandscapeTableViewDelegate {
 public:
  virtual ~LandscapeTableViewDelegate() = default;

  virtual void notifyChangePageControlCurIndex(int page) {}   // page from 1, on every scroll movement
  virtual void notifyChangePageControlPageSum(int pages) {}
  virtual void notifytoShowPageControl(bool hide) {}
  virtual void notifyWillToNavigationChannel() {}              // before every channel load and filter change
  virtual void notifyLoadDataCompleted() {}
  virtual void notifyChangeChannelCompleted(const std::string& channelKey) {}
  virtual void notifyTimeOutNoCache(const std::string& channelKey) {}
  // A channel's first page did not come (no network and no cache, or the
  // request and the cache both failed): whatever waits for the load ends.
  virtual void notifyChannelLoadFailed(const std::string& channelKey) {}
  virtual void didselectIndex(int row) {}
};
