/*
 * Builds the download-added report's address from the two ids, keeps it in reportUrl and hands it
 * to the shared ReportCenter.
 */
#include "Classes/UI/StatManager/DownloadReportAddingTask.h"

#include "Classes/UI/StatManager/ReportCenter.h"
#include "Classes/UI/StatManager/StatReportUrl.h"

void DownloadReportAddingTask::reportAddingTask(const std::string& hashId, const std::string& mediaId) {
  reportUrl = StatReportUrl("/ecom_mobile/download?").text("id", mediaId).text("ih", hashId).finish();
  ReportCenter::sharedInstance().addReport(reportUrl);
}
