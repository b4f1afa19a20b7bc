// Counts, per channel key, how often a channel has been opened or filtered in
// this process. Main thread only; nothing is stored.
#pragma once

#include <map>
#include <string>

class ResourceOpenRecorder {
 public:
  static ResourceOpenRecorder& sharedInstance();

  void makeNavigationTime(const std::string& channelKey);   // counts one opening, logs the new count
  int getNavigationTime(const std::string& channelKey) const;   // 0 for a channel never opened

  std::map<std::string, int> isFirstTimerNavigation;

 private:
  ResourceOpenRecorder() = default;
};
