/*
 * Polls the device's reachability on one background thread and turns a change of status into a
 * prompt, a stored state and a call to the download delegate. The loop runs pollOnce, which
 * compares the probe's answer with the stored state and hands a difference to applyStatus. State,
 * probe and delegate are atomics shared with other threads, while prompts are posted to the main
 * run loop.
 */
#include "Classes/Utility/CurrentNetType.h"

#include <chrono>
#include <thread>

#include "Classes/Common/KesPrompt.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Thread.h"
#include "Platform/UIKit/Application.h"

using kes::Reachability;

namespace {
// Main thread only, as the application object is.
bool applicationIsInBackground() {
  kes::Application* application = kes::Application::sharedApplication();
  return application && application->applicationState() == kes::ApplicationState::Background;
}
}  // namespace

CurrentNetType& CurrentNetType::sharedInstance() {
  // Made once under the compiler's lock for statics.
  static CurrentNetType* shared = [] {
    // Never deleted, so the polling thread cannot outlive the object it captures.
    auto* monitor = new CurrentNetType();
    monitor->registerNetworkStatusChanagedNotify();
    return monitor;
  }();
  return *shared;
}

CurrentNetType::CurrentNetType() = default;

CurrentNetType::CurrentNetType(WithoutPollingThread) {}

void CurrentNetType::beginNetTypeMonitor() { sharedInstance(); }

unsigned CurrentNetType::netWorkState() { return sharedInstance().netStatus(); }

bool CurrentNetType::netWorkAccessable() { return netWorkState() != 0; }

int CurrentNetType::netType() { return netTypeForState(netWorkState()); }

int CurrentNetType::netTypeForState(unsigned state) {
  switch (state) {
    case 0: return -1;
    case 1: return 2;
    case 2: return 1;
    default: return 3;
  }
}

void CurrentNetType::setDownloadDelegate(std::weak_ptr<DownloadNetTypeDelegate> delegate) {
  sharedInstance().setDelegateDown(std::move(delegate));
}

void CurrentNetType::registerNetworkStatusChanagedNotify() {
  // A second call does nothing while the thread exists; assigning a new jthread would stop and
  // join the old one.
  if (poller_.joinable()) return;
  poller_ = std::jthread([this](std::stop_token stop) {
    kes::Thread::setCurrentName("kes-netstate");
    threadQueryReachablility(stop);
  });
}

void CurrentNetType::threadQueryReachablility(std::stop_token stop) {
  while (!stop.stop_requested()) {
    pollOnce();
    std::unique_lock<std::mutex> lock(sleepLock_);
    // The predicate never holds, so the wait ends only after the interval or on a stop request,
    // which the loop condition then sees.
    sleepWake_.wait_for(lock, stop, std::chrono::duration<double>(pollIntervalSeconds), [] { return false; });
  }
}

int CurrentNetType::statusOf(const std::shared_ptr<Reachability>& probe) {
  return probe ? probe->currentReachabilityStatus() : Reachability::NotReachable;
}

void CurrentNetType::pollOnce() {
  // Without any connection the previous host probe stays in place and is asked again below.
  if (Reachability::reachabilityForInternetConnection()->currentReachabilityStatus() != Reachability::NotReachable) {
    auto host = Reachability::reachabilityWithHostName(Reachability::firstProbeHost());
    if (host->currentReachabilityStatus() == Reachability::NotReachable) {
      host = Reachability::reachabilityWithHostName(Reachability::secondProbeHost());
    }
    setHostReachablity(host);
  }
  auto probe = hostReachablity();
  // A probe answers afresh each time it is asked: read it once per poll.
  int status = statusOf(probe);
  // The state starts at 2, so a first poll that finds WiFi reports nothing, while one that finds
  // cellular prompts and tells the delegate.
  if (netStatus() != static_cast<unsigned>(status)) applyStatus(probe, status);
}

// Unlike pollOnce, this acts even when the status equals the stored state, so repeated calls
// prompt again.
void CurrentNetType::reachabilityChanged(std::shared_ptr<Reachability> probe) {
  applyStatus(probe, statusOf(probe));
}

void CurrentNetType::applyStatus(const std::shared_ptr<Reachability>& probe, int status) {
  if (status == Reachability::NotReachable) {
    kes::RunLoop::main().post([] {
      if (!applicationIsInBackground()) KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NoNetwork, nullptr);
    });
  } else if (status == Reachability::ReachableViaCellular) {
    kes::RunLoop::main().post([] { KesPrompt::sharedInstance().showPromptWithType(KesPromptType::Cellular, nullptr); });
  }
  // Stored before the delegate is told, so a delegate that reads the state finds the new value.
  setNetStatus(static_cast<unsigned>(status));
  if (auto delegate = delegateDown().lock()) delegate->onReachabilityChanged(probe);
}
