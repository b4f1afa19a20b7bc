// How the network-state monitor tells the download manager of a change of
// link. The call comes on the monitor's polling thread; the probe may be null,
// which reads as "not reachable".
#pragma once

#include <memory>

#include "Platform/Net/Reachability.h"

class DownloadNetTypeDelegate {
 public:
  virtual ~DownloadNetTypeDelegate() = default;
  virtual void onReachabilityChanged(std::shared_ptr<kes::Reachability> reachability) {}
};
