/*
 * Connects the boot and quit reporters to the application's state changes and queues a report
 * address for each. Entering the foreground makes a boot report, and going to the background makes
 * a quit report. Each address is built from the reporter's own fields, after the reporter has
 * worked out its time, and goes to ReportCenter.
 */
#include "Classes/UI/StatManager/BaseInfoReportManager.h"

#include "Classes/Download/DiskCapacity.h"
#include "Classes/Download/DownloadManager.h"
#include "Classes/UI/StatManager/ReportCenter.h"
#include "Classes/UI/StatManager/StatReportUrl.h"
#include "Classes/Utility/SystemProperties.h"
#include "Platform/Foundation/ThreadCheck.h"

namespace {
// The number of tasks in the download list, whatever their state.
long long downloadTaskNumber() {
  return static_cast<long long>(DownloadManager::sharedInstance().mediaDownloadUnitsList.size());
}
}  // namespace

BaseInfoReportManager& BaseInfoReportManager::sharedInstance() {
  // The object is never deleted, so it stays usable while other statics are destroyed at exit.
  static BaseInfoReportManager* instance = new BaseInfoReportManager();
  return *instance;
}

void BaseInfoReportManager::onStartBooting(uint32_t bootType) {
  KES_CHECK_MAIN_THREAD();
  bootReporter.startBooting(bootType);
  quitReporter.onApplicationStart();
}

void BaseInfoReportManager::onAppEnterForeground() {
  // Each entry to the foreground counts as a completed boot, so one process can queue several boot
  // reports.
  onBootCompleted();
  quitReporter.onAppEnterToForeground();
}

void BaseInfoReportManager::onAppHideBackground() {
  prepareQuitReport();
  quitReporter.onAppHideToBackground();
}

void BaseInfoReportManager::onBootCompleted() {
  // The address is built before bootCompleted runs, so it carries the reporter's fields as they
  // stand before that call.
  prepareBootReport();
  bootReporter.bootCompleted();
}

// A failure, like a cancel or a user abort, goes to the reporter alone and queues no report here.
void BaseInfoReportManager::onBootFailed(uint32_t failureCode) { bootReporter.bootFailed(failureCode); }

void BaseInfoReportManager::cancelBootting() { bootReporter.cancelBootting(); }

void BaseInfoReportManager::onUserAbortBooting() { bootReporter.userAbortBooting(); }

void BaseInfoReportManager::prepareBootReport() {
  ReportCenter::sharedInstance().addReport(bootReportBaseRequest());
  ++bootReports_;
}

void BaseInfoReportManager::prepareQuitReport() {
  KES_CHECK_MAIN_THREAD();
  ReportCenter::sharedInstance().addReport(quitReportBaseRequest());
  ++exitReports_;
}

std::string BaseInfoReportManager::bootReportBaseRequest() {
  bootReporter.calculateTimeConsume();
  // Both disk keys carry the free space, read twice, as single precision.
  const float totalDisk = static_cast<float>(DiskCapacity::freeDiskCapacity());
  const float freeDisk = static_cast<float>(DiskCapacity::freeDiskCapacity());
  return StatReportUrl("/ecom_mobile/bootstrap?")
      .integer("btype", bootReporter.bootType)
      .twoDecimals("btime", bootReporter.bootTimeConsume)
      .integer("ok", bootReporter.bootSucceedCode)
      .text("sr", SystemProperties::screenResolutionString())
      .integer("mem", static_cast<long long>(SystemProperties::systemWholeMemory()))
      .twoDecimals("tdisk", totalDisk)
      .twoDecimals("fdisk", freeDisk)
      .finish();
}

std::string BaseInfoReportManager::quitReportBaseRequest() {
  // This must come before timeUsed is read below, or the address would carry the value left from
  // earlier.
  quitReporter.calculateUsedTime();
  return StatReportUrl("/ecom_mobile/exit?")
      .twoDecimals("usetm", quitReporter.timeUsed)
      .integer("tn", downloadTaskNumber())
      .finish();
}
