// The state of one start of the application, from the moment it begins to
// the boot report: its type, when it began and how it ended.
#pragma once

#include <cstdint>

class BootReporter {
 public:
  uint32_t bootType = 0;            // 1 launch or foreground, 2 push notice
  double startBoottingTime = 0;     // seconds since 1970
  double bootTimeConsume = 0;       // milliseconds, set when the report is built
  int32_t bootSucceedCode = 1;
  bool bootingCancled = false;
  bool booting = false;
  bool alreadyReported = false;

  void startBooting(uint32_t type);
  void calculateTimeConsume();
  // After the report: a cancelled start only loses its cancel mark.
  void bootCompleted();
  void cancelBootting();
  void bootFailed(uint32_t failureCode);
  void userAbortBooting();
};
