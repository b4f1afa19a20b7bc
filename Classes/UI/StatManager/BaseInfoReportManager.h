// The boot-and-exit reporter. For now it keeps the boot type and counts the
// reports it would send, and records each call in the log.
#pragma once

class BaseInfoReportManager {
 public:
  static BaseInfoReportManager& sharedInstance();

  void onStartBooting(unsigned bootType);   // 1 launch or foreground, 2 push notice
  void onAppEnterForeground();              // sends the boot report
  void onAppHideBackground();               // sends the exit report

  unsigned bootType() const { return bootType_; }
  int bootReportCount() const { return bootReports_; }
  int exitReportCount() const { return exitReports_; }
  void resetCounts() { bootReports_ = exitReports_ = 0; }

 private:
  BaseInfoReportManager() = default;
  unsigned bootType_ = 0;
  int bootReports_ = 0;
  int exitReports_ = 0;
};
