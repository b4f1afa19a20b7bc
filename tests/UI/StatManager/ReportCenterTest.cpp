/*
 * Checks how reports leave the client: at once while the network is reachable, otherwise through
 * the waiting queue, which a timer empties by one report per tick once the network is back. The
 * tests switch reachability by hand, move the virtual clock by whole timer intervals and number
 * their reports, so the fixture's record shows which arrived. The centre is a shared instance, so
 * the base fixture clears its queue before and after each test.
 */
#include "Classes/UI/StatManager/ReportCenter.h"

#include <algorithm>

#include "Classes/DataCenter/AsynNetwork.h"
#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/Utility/KesServerSettings.h"
#include "tests/UI/StatManager/ReportsTestSupport.h"

namespace reporttest {
namespace {

// Builds on the statistics server's base address, which the fixture's reset has pointed at the
// test service; a report sent elsewhere would not be recorded.
std::string reportAt(const std::string& path, int n) {
  return KesServerSettings::shared().baseAddress(KesServerSettings::Role::StatisticsServer) + path + "?n=" +
         std::to_string(n);
}

class ReportQueue : public ReportTest {
 protected:
  ReportCenter& center() { return ReportCenter::sharedInstance(); }
};

TEST_F(ReportQueue, AReportHandedOverOnlineLeavesAtOnceWithoutItsDefaultKeys) {
  center().addReport(reportAt("/ecom_mobile/bootstrap", 1));
  EXPECT_TRUE(center().arrayReport.empty());
  auto got = waitForReports(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].path, "/ecom_mobile/bootstrap");
  EXPECT_EQ(got[0].keys(), std::vector<std::string>{"n"}) << "no cli, ver or jk added";
}

TEST_F(ReportQueue, OfflineReportsWaitThenLeaveOnePerTickOldestFirst) {
  setNetworkReachable(false);
  for (int n = 1; n <= 3; ++n) center().addReport(reportAt("/ecom_mobile/exit", n));
  ASSERT_EQ(center().arrayReport.size(), 3u);

  kes::RunLoop::main().advance(ReportCenter::kTimerInterval * 2);
  EXPECT_EQ(center().arrayReport.size(), 3u) << "nothing leaves while offline";

  setNetworkReachable(true);
  std::vector<std::string> order;
  // Each turn moves the clock by one interval and waits for the arrival before the next tick, so
  // the last report received is the one this tick released.
  for (size_t sent = 1; sent <= 3; ++sent) {
    kes::RunLoop::main().advance(ReportCenter::kTimerInterval);
    EXPECT_EQ(center().arrayReport.size(), 3u - sent);
    auto got = waitForReports(sent);
    ASSERT_EQ(got.size(), sent);
    order.push_back(got.back()["n"]);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3"}));

  kes::RunLoop::main().advance(ReportCenter::kTimerInterval);   // an empty queue: the tick does nothing
  // A fourth report must not come, so all tries are used up; 50 keeps that short.
  EXPECT_EQ(waitForReports(4, 50).size(), 3u);
}

TEST_F(ReportQueue, ASecondReportDoesNotCancelOneInFlight) {
  // The delay keeps the first report under way while the second is handed over.
  fixture().fault("/ecom_mobile/stuck", "delay", 0.3, 2);
  center().addReport(reportAt("/ecom_mobile/stuck", 1));
  center().addReport(reportAt("/ecom_mobile/stuck", 2));
  EXPECT_EQ(AsynNetwork::sharedInstance().transfersInFlight(), 2u);
  auto got = waitForReports(2);
  ASSERT_EQ(got.size(), 2u);
  std::vector<std::string> numbers = {got[0]["n"], got[1]["n"]};
  // Parallel transfers may arrive in either order.
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(waitUntil([] { return AsynNetwork::sharedInstance().transfersInFlight() == 0; }));
}

TEST_F(ReportQueue, AFullQueueDropsItsOldestReport) {
  setNetworkReachable(false);
  // The loop includes its upper bound and so adds one report more than the queue holds: number 0
  // is dropped and 1 moves to the front.
  for (size_t n = 0; n <= ReportCenter::kMaxWaitingReports; ++n)
    center().addReport(reportAt("/ecom_mobile/exit", static_cast<int>(n)));
  ASSERT_EQ(center().arrayReport.size(), ReportCenter::kMaxWaitingReports);
  EXPECT_EQ(center().arrayReport.front()->requestUrl, reportAt("/ecom_mobile/exit", 1));
}

TEST_F(ReportQueue, DirectReportGoesOutEvenOffline) {
  setNetworkReachable(false);
  // A direct report passes by both the reachability check and the queue.
  center().directReport(reportAt("/ecom_mobile/monitor", 7));
  EXPECT_TRUE(center().arrayReport.empty());
  auto got = waitForReports(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["n"], "7");
}

}  // namespace
}  // namespace reporttest
