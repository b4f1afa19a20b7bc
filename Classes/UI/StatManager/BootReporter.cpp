/*
 * Tracks one start through a few flags: startBooting stamps the time and clears the cancel mark,
 * and once an outcome has set alreadyReported, bootFailed and userAbortBooting leave the result
 * code alone.
 */
#include "Classes/UI/StatManager/BootReporter.h"

#include "Classes/UI/StatManager/ReportCenter.h"

void BootReporter::startBooting(uint32_t type) {
  bootType = type;
  startBoottingTime = ReportCenter::getCurrentTime();
  booting = true;
  bootingCancled = false;
}

void BootReporter::calculateTimeConsume() {
  // The clock counts seconds, so a start at 100.0 read at 102.5 gives 2500 milliseconds.
  bootTimeConsume = (ReportCenter::getCurrentTime() - startBoottingTime) * 1000.0;
}

void BootReporter::bootCompleted() {
  if (bootingCancled) {
    bootingCancled = false;
    return;
  }
  bootSucceedCode = 1;
  alreadyReported = true;
  booting = false;
}

void BootReporter::cancelBootting() {
  if (booting) bootingCancled = true;
}

void BootReporter::bootFailed(uint32_t failureCode) {
  cancelBootting();
  if (alreadyReported) return;
  bootSucceedCode = static_cast<int32_t>(failureCode);
  alreadyReported = true;
}

void BootReporter::userAbortBooting() {
  if (alreadyReported) return;
  bootSucceedCode = 0;
  alreadyReported = true;
}
