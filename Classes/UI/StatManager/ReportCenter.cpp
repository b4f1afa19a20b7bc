/*
 * Sends a report at once when the network is reachable and otherwise parks it in a deque that the
 * repeating timer drains from the front. sharedInstance creates the timer and the distributor
 * before it hands the object out, and both sending paths use that distributor without testing it.
 */
#include "Classes/UI/StatManager/ReportCenter.h"

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/UI/StatManager/InfoReportDistribute.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Timer.h"
#include "Platform/Foundation/UrlEscape.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Foundation/ThreadCheck.h"

namespace {
constexpr uint32_t kReportRequestType = 30;
}

ReportCenter& ReportCenter::sharedInstance() {
  static ReportCenter* center = new ReportCenter();
  center->ensureTimerAndDistributor();
  return *center;
}

void ReportCenter::ensureTimerAndDistributor() {
  if (!timerReport || !timerReport->isValid())
    timerReport = kes::RunLoop::main().schedule(kTimerInterval, true, [this] { onReportTimer(); });
  if (!requestDistribute) requestDistribute = std::make_shared<InfoReportDistribute>();
}

void ReportCenter::addReport(const std::string& url) { addReportUrl(url, kes::Json::object()); }

void ReportCenter::addReportUrl(const std::string& url, const kes::Json& withParams) {
  KES_CHECK_MAIN_THREAD();
  auto request = std::make_shared<BaseRequestEntity>();
  request->requestType = kReportRequestType;
  request->requestUrl = url;
  // The framework's default keys (cli, ver, jk) give way to the caller's.
  request->requestParams = std::make_shared<kes::Json>(withParams.is_object() ? withParams : kes::Json::object());
  // A new report does not line up behind waiting ones, so just after the network returns it can
  // overtake older reports.
  if (CurrentNetType::netWorkAccessable()) {
    requestDistribute->requestQualityofServiceReport(request);
    return;
  }
  // Tested before the push, so the queue never holds more than 1000: the 1001st report pushes out
  // the first.
  if (arrayReport.size() >= kMaxWaitingReports) {
    arrayReport.pop_front();
    kes::Log::format("Report queue full: the oldest waiting report is dropped");
  }
  arrayReport.push_back(request);
}

void ReportCenter::directReport(const std::string& url) {
  auto request = kes::HttpRequest::make(kes::UrlEscape::escapeUrl(url));
  request->startAsynchronous();
}

double ReportCenter::getCurrentTime() { return kes::Date::secondsSince1970(kes::Date::now()); }

void ReportCenter::onReportTimer() {
  KES_CHECK_MAIN_THREAD();
  // An offline tick leaves the queue as it is, so the order of waiting reports survives.
  if (arrayReport.empty() || !CurrentNetType::netWorkAccessable()) return;
  // This shared_ptr copy keeps the request alive after its queue slot is popped.
  auto oldest = arrayReport.front();
  arrayReport.pop_front();
  requestDistribute->requestQualityofServiceReport(oldest);
}
