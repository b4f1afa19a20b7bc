/*
 * Sends the outside monitor addresses of an advert at its start, at its end or at a given whole
 * second. These reports all go through sendOutside, which picks the channel for each address, and
 * entries with an empty address are skipped.
 */
#include "Classes/UI/Player/ADMultiOtherMonitorEntity.h"
#include "Classes/UI/Player/ADOtherMonitorEntity.h"
#include "Classes/UI/Player/AdImpressionMonitor.h"
#include "Classes/UI/Player/OtherAdvtReport.h"
#include "Classes/UI/Player/OtherAdvtReportMulti.h"
#include "Classes/UI/StatManager/ReportCenter.h"

void OtherAdvtReportMulti::sendOutside(const std::string& url) {
  if (AdImpressionMonitor::claimsUrl(url)) {
    AdImpressionMonitor::report(url);
    return;
  }
  ReportCenter::sharedInstance().directReport(url);
}

void OtherAdvtReport::report_start() {
  for (const auto& monitor : monitorStartAndEndArray)
    if (!monitor->startReportUrl.empty()) OtherAdvtReportMulti::sendOutside(monitor->startReportUrl);
}

void OtherAdvtReport::report_end() {
  for (const auto& monitor : monitorStartAndEndArray)
    if (!monitor->endReportUrl.empty()) OtherAdvtReportMulti::sendOutside(monitor->endReportUrl);
}

void OtherAdvtReportMulti::report_time(int second) {
  // The match is exact, so a second the caller skips is not made up later.
  for (const auto& monitor : monitorPointAndUrlArray)
    if (monitor->wholePoint() == second && !monitor->reportUrl.empty()) sendOutside(monitor->reportUrl);
}
