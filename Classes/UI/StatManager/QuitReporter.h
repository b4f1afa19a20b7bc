// The length of the current foreground session, for the exit report.
#pragma once

class QuitReporter {
 public:
  double startTime = 0;   // seconds since 1970
  double timeUsed = 0;    // milliseconds, set when the report is built

  void onApplicationStart();
  void onAppEnterToForeground();
  void calculateUsedTime();
  void onAppHideToBackground();
  void resetReportInfo();
};
