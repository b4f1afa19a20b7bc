// The network state of the device: 0 none, 1 cellular, 2 WiFi. One polling
// thread, owned by the monitor and joined when it goes (the shared monitor
// lives as long as the process), asks the reachability probe every 3 s,
// keeps the state, has the prompt queue show "no network" (type 2, unless the
// application is in the background) or "cellular in use" (type 5) on the main
// thread, and tells the download manager of every change from the polling
// thread. Any thread may read the state; it is kept in atomics.
// The one lock, sleepLock_ (with sleepWake_), carries the stop request of the
// thread that drops the monitor to the polling thread, waking it from its
// sleep at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "Classes/Utility/DownloadNetTypeDelegate.h"
#include "Platform/Net/Reachability.h"

class CurrentNetType {
 public:
  static constexpr double pollIntervalSeconds = 3.0;

  // Made on first use; making it starts the polling thread.
  static CurrentNetType& sharedInstance();
  static void beginNetTypeMonitor();
  static unsigned netWorkState();
  static bool netWorkAccessable();
  static int netType();                        // report code "nt" of netWorkState()
  static int netTypeForState(unsigned state);  // none -1, WiFi 1, cellular 2, other 3
  static void setDownloadDelegate(std::weak_ptr<DownloadNetTypeDelegate> delegate);

  // A monitor of its own without a polling thread, for driving pollOnce() directly.
  struct WithoutPollingThread {};
  explicit CurrentNetType(WithoutPollingThread);
  CurrentNetType(const CurrentNetType&) = delete;
  CurrentNetType& operator=(const CurrentNetType&) = delete;

  unsigned netStatus() const { return netStatus_.load(); }
  void setNetStatus(unsigned status) { netStatus_.store(status); }
  std::shared_ptr<kes::Reachability> hostReachablity() const { return hostReachablity_.load(); }
  void setHostReachablity(std::shared_ptr<kes::Reachability> probe) { hostReachablity_.store(std::move(probe)); }
  std::weak_ptr<DownloadNetTypeDelegate> delegateDown() const { return delegateDown_.load(); }
  void setDelegateDown(std::weak_ptr<DownloadNetTypeDelegate> delegate) { delegateDown_.store(std::move(delegate)); }

  void registerNetworkStatusChanagedNotify();   // starts the polling thread
  void threadQueryReachablility(std::stop_token stop);  // the polling thread's body
  // One poll: refresh the host probe, and act when its status differs from the state.
  void pollOnce();
  void reachabilityChanged(std::shared_ptr<kes::Reachability> probe);

 private:
  CurrentNetType();
  static int statusOf(const std::shared_ptr<kes::Reachability>& probe);
  void applyStatus(const std::shared_ptr<kes::Reachability>& probe, int status);

  std::atomic<uint32_t> netStatus_{2};
  std::atomic<std::shared_ptr<kes::Reachability>> hostReachablity_;
  std::atomic<std::weak_ptr<DownloadNetTypeDelegate>> delegateDown_;
  // Only the polling thread's sleep waits on these, so a stop wakes it at once.
  std::mutex sleepLock_;
  std::condition_variable_any sleepWake_;
  std::jthread poller_;   // last: stopped and joined before the rest goes
};
