// The application's own reports: the boot report each time the application
// becomes active and the exit report each time it enters the background,
// both handed to the report queue. It keeps the start in a BootReporter and
// the foreground session in a QuitReporter.
// Thread: main thread. A process-wide singleton, never freed.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/UI/StatManager/BootReporter.h"
#include "Classes/UI/StatManager/QuitReporter.h"

class BaseInfoReportManager {
 public:
  static BaseInfoReportManager& sharedInstance();
  BaseInfoReportManager(const BaseInfoReportManager&) = delete;
  BaseInfoReportManager& operator=(const BaseInfoReportManager&) = delete;

  void onStartBooting(uint32_t bootType);   // 1 launch or foreground, 2 push notice
  void onAppEnterForeground();              // the start is complete: sends the boot report
  void onAppHideBackground();               // sends the exit report
  void onBootFailed(uint32_t failureCode);
  void cancelBootting();
  void onUserAbortBooting();

  void prepareBootReport();
  void prepareQuitReport();
  std::string bootReportBaseRequest();      // the boot report's address, built now
  std::string quitReportBaseRequest();      // the exit report's address, built now

  BootReporter bootReporter;
  QuitReporter quitReporter;

  // What the application tests read: the current boot type and the reports
  // handed over since the last resetCounts().
  uint32_t bootType() const { return bootReporter.bootType; }
  int bootReportCount() const { return bootReports_; }
  int exitReportCount() const { return exitReports_; }
  void resetCounts() { bootReports_ = exitReports_ = 0; }

 private:
  BaseInfoReportManager() = default;
  void onBootCompleted();

  int bootReports_ = 0;
  int exitReports_ = 0;
};
