// The queue through which every statistics report leaves the client. A
// report is one GET whose whole content is its address. Handed over while
// the network is reachable it is sent at once; otherwise it waits in memory,
// and a repeating 3.0 s timer sends the oldest waiting report, one per tick,
// once the network is back. Answers are ignored and nothing is retried.
//
// Thread: main thread only (made, fed and ticked there). A process-wide
// singleton, never freed. Waiting reports are lost when the process ends.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "Platform/Foundation/JsonValue.h"

namespace kes {
class Timer;
}
class BaseRequestEntity;
class InfoReportDistribute;

class ReportCenter {
 public:
  static constexpr double kTimerInterval = 3.0;
  // Past this many waiting reports the oldest is dropped, so a long time
  // offline cannot grow the queue without end.
  static constexpr size_t kMaxWaitingReports = 1000;

  // Makes sure the timer and the distributor exist on every call (a test that
  // resets the run loop drops the timer; the next use schedules it again).
  static ReportCenter& sharedInstance();

  void addReport(const std::string& url);
  void addReportUrl(const std::string& url, const kes::Json& withParams);
  // A GET sent at once whatever the network state: no queue, no delegate,
  // no retry, answer ignored.
  void directReport(const std::string& url);
  static double getCurrentTime();   // seconds since 1970 on the run loop's clock
  void onReportTimer();

  std::deque<std::shared_ptr<BaseRequestEntity>> arrayReport;   // oldest first
  std::shared_ptr<kes::Timer> timerReport;
  std::shared_ptr<InfoReportDistribute> requestDistribute;

 private:
  ReportCenter() = default;
  void ensureTimerAndDistributor();
};
