/*
 * Drives the boot, exit and download reports through their managers and compares the path, the
 * order of the fields and the values that arrive at the fixture. Time comes from the virtual
 * clock, so durations and time stamps can be checked exactly. The boot and exit reports go through
 * one shared manager, and the exit report measures from the boot report sent before it, so the
 * order of calls matters. The last test works on a BootReporter alone, with no traffic.
 */
#include "Classes/UI/StatManager/BaseInfoReportManager.h"

#include "Classes/Download/DownloadManager.h"
#include "Classes/UI/StatManager/DownloadReportManager.h"
#include "Classes/UI/StatManager/StatReportUrl.h"
#include "Classes/Utility/AppInfomation.h"
#include "Classes/Utility/SystemProperties.h"
#include "Classes/Utility/UIDeviceDev.h"
#include "Platform/Foundation/Date.h"
#include "tests/UI/StatManager/ReportsTestSupport.h"
#include "tests/support/DownloadTaskStates.h"

namespace reporttest {
namespace {

using Keys = std::vector<std::string>;

class ApplicationReports : public ReportTest {
 protected:
  BaseInfoReportManager& manager() { return BaseInfoReportManager::sharedInstance(); }

  static void expectCommonFields(const Received& r) {
    EXPECT_EQ(r["dev"], UIDeviceDev::dev());
    EXPECT_EQ(r["mac"], SystemProperties::macAddress());
    EXPECT_EQ(r["ver"], AppInfomation::getAppVersion());
    EXPECT_EQ(r["nt"], "1") << "Wi-Fi";
    EXPECT_EQ(r["jk"], "1108");
    // Compared with the clock as it stands now, so call this before moving the clock on after a
    // report was built. The offline test compares the stamp by itself for that reason.
    EXPECT_EQ(r["rt"], std::to_string(static_cast<long long>(ReportCenter::getCurrentTime())));
  }
};

TEST_F(ApplicationReports, ReturningToTheForegroundSendsOneBootReport) {
  // Shifting by 20 turns MiB into bytes. Two different figures, 4000 and 1234, make it visible
  // which of them a disk field was filled from, whatever disk the test runs on.
  DiskCapacity::setFileSystemAttributesSource(
      [] { return DiskCapacity::FileSystemAttributes{uint64_t{4000} << 20, uint64_t{1234} << 20}; });
  struct Case { unsigned bootType; double seconds; const char* btime; };
  // The boot time is sent in milliseconds with two decimals: 1.5 seconds become "1500.00".
  const Case cases[] = {{1, 1.5, "1500.00"}, {2, 0.25, "250.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bootType);
    fixture().reset();
    manager().onStartBooting(1);
    // These ten seconds belong to the start that is replaced. If they were counted, the first case
    // would report 11500.00.
    kes::RunLoop::main().advance(10);
    manager().onStartBooting(c.bootType);   // a new start replaces the earlier one
    kes::RunLoop::main().advance(c.seconds);
    manager().onAppEnterForeground();
    auto got = waitForReports(1);
    ASSERT_EQ(got.size(), 1u);
    const Received& r = got[0];
    EXPECT_EQ(r.path, "/ecom_mobile/bootstrap");
    EXPECT_EQ(r.keys(), (Keys{"dev", "mac", "ver", "nt", "btype", "btime", "ok", "sr", "mem", "tdisk", "fdisk",
                              "jk", "rt"}));
    expectCommonFields(r);
    EXPECT_EQ(r["btype"], std::to_string(c.bootType));
    EXPECT_EQ(r["btime"], c.btime);
    EXPECT_EQ(r["ok"], "1");
    EXPECT_EQ(r["sr"], SystemProperties::screenResolutionString());
    EXPECT_EQ(r["mem"], std::to_string(SystemProperties::systemWholeMemory()));
    EXPECT_EQ(r["tdisk"], "1234.00") << "the free space, not the total";
    EXPECT_EQ(r["fdisk"], "1234.00");
    EXPECT_TRUE(manager().bootReporter.alreadyReported);
    EXPECT_FALSE(manager().bootReporter.booting);
  }
}

TEST_F(ApplicationReports, TheExitReportCountsFromTheLastBootReport) {
  kes::test::setDownloadTaskStates({1, 3, 4});
  manager().onStartBooting(1);
  kes::RunLoop::main().advance(5);
  manager().onAppEnterForeground();
  // The boot report must have arrived first, so that the exit report is the second entry of the
  // later wait.
  ASSERT_EQ(waitForReports(1).size(), 1u);
  // 42.5 seconds give 42500.00. Counting from the start of booting would add the 5 seconds above
  // and give 47500.00.
  kes::RunLoop::main().advance(42.5);
  manager().onAppHideBackground();
  auto got = waitForReports(2);
  // Cleared before the assertions, because a failing ASSERT leaves the test at once and the tasks
  // would stay in the shared manager.
  DownloadManager::sharedInstance().mediaDownloadUnitsList.clear();
  ASSERT_EQ(got.size(), 2u);
  const Received& r = got[1];
  EXPECT_EQ(r.path, "/ecom_mobile/exit");
  EXPECT_EQ(r.keys(), (Keys{"dev", "mac", "ver", "nt", "usetm", "tn", "jk", "rt"}));
  expectCommonFields(r);
  EXPECT_EQ(r["usetm"], "42500.00");
  EXPECT_EQ(r["tn"], "3") << "every task in the list, whatever its state";
  EXPECT_EQ(manager().quitReporter.timeUsed, 0.0);
}

TEST_F(ApplicationReports, ADownloadAddedReportCarriesTheMediaIdAndTheHashId) {
  // The hash comes first and the media id second; they arrive as "ih" and "id".
  DownloadReportManager().onAddingNewTask("hash-9f", "m 100&x=1");
  auto got = waitForReports(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].path, "/ecom_mobile/download");
  EXPECT_EQ(got[0].keys(), (Keys{"dev", "mac", "ver", "nt", "id", "ih", "jk", "rt"}))
      << "a value holding & or = adds no key";
  expectCommonFields(got[0]);
  EXPECT_EQ(got[0]["id"], "m 100&x=1");
  EXPECT_EQ(got[0]["ih"], "hash-9f");
}

TEST_F(ApplicationReports, OfflineReportsKeepTheTimeTheyWereBuiltAt) {
  setNetworkReachable(false);
  const long long builtAt = static_cast<long long>(ReportCenter::getCurrentTime());
  DownloadReportManager().onAddingNewTask("h", "m");
  kes::RunLoop::main().advance(100);
  setNetworkReachable(true);
  // Lets the report timer come round again now that the network is back, which sends what was held
  // while offline.
  kes::RunLoop::main().advance(ReportCenter::kTimerInterval);
  auto got = waitForReports(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["rt"], std::to_string(builtAt));
  EXPECT_EQ(got[0]["nt"], "-1") << "the state when it was built";
}

// Completing a cancelled start clears the mark but leaves the start open and unreported. A failure
// afterwards still counts and stores its code, while an abort after that changes nothing.
TEST(BootReporterStates, ACancelledStartOnlyLosesItsMarkOnCompletion) {
  BootReporter reporter;
  reporter.startBooting(1);
  reporter.cancelBootting();
  reporter.bootCompleted();
  EXPECT_FALSE(reporter.bootingCancled);
  EXPECT_TRUE(reporter.booting);
  EXPECT_FALSE(reporter.alreadyReported);

  reporter.bootFailed(7);
  EXPECT_EQ(reporter.bootSucceedCode, 7);
  EXPECT_TRUE(reporter.alreadyReported);
  reporter.userAbortBooting();
  EXPECT_EQ(reporter.bootSucceedCode, 7) << "already reported";
}

}  // namespace
}  // namespace reporttest
