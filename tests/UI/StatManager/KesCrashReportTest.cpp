/*
 * Checks how a crash report is named, laid out, filled from an exception and saved as an archive.
 * The first tests work on the report in memory. The folder tests save into a temporary home under
 * the virtual clock, so the time in a file name can be predicted. The last one lets a child
 * process die from an exception and looks at the folder from outside.
 */
#include "Classes/UI/StatManager/KesCrashReport.h"

#include <stdexcept>
#include <thread>

#include "Classes/UI/StatManager/KesUnCaughtExceptionHandler.h"
#include "Classes/Utility/AppInfomation.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Classes/Utility/SystemProperties.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/VirtualClockTest.h"

namespace {

using kes::FileManager;

TEST(KesCrashReport, NameAndTextFollowTheReportLayout) {
  // The colons of the MAC address are dropped, and the last number is the count of entries already
  // in the folder.
  EXPECT_EQ(KesCrashReport::fileName("1.2.2.2", "00:1a:2b:3c:4d:5e", "20261218203000", 3),
            "iPadCrash_1.2.2.2_001a2b3c4d5e_20261218203000_3.log");

  KesCrashReport report;
  report.name = "std::runtime_error";
  report.reason = "boom";
  report.callStackSymbols = {"0 a", "1 b"};
  report.callStackReturnAddresses = {"0x1", "0x2"};
  EXPECT_EQ(report.text("dev", "1.2.2.2", "today"),
            "=====================iKestrova Crash Report =====================\n"
            "\nDev:\ndev\nVer:\n1.2.2.2\nDate:\ntoday\n\nName:\nstd::runtime_error\n\nReason:\nboom"
            "\n\nCallStackSymbols:\n0 a\n1 b\n\nCallStackReturnAddress:\n\n0x1\n0x2");
}

TEST(KesCrashReport, DescribesTheExceptionAndTheStack) {
  struct Case { std::exception_ptr exception; const char* name; const char* reason; };
  // Covers an exception with a message, a thrown value that has none, and terminate called with
  // nothing thrown. The second still yields its type name, with a fixed sentence as the reason.
  const Case cases[] = {
      {std::make_exception_ptr(std::out_of_range("index 7")), "std::out_of_range", "index 7"},
      {std::make_exception_ptr(42), "int", "an exception not derived from std::exception"},
      {nullptr, "std::terminate", "terminate called without an active exception"},
  };
  for (const auto& c : cases) {
    auto report = KesCrashReport::ofCurrentException(c.exception);
    EXPECT_EQ(report.name, c.name);
    EXPECT_EQ(report.reason, c.reason);
    // The frames differ from build to build, so the test asks only that there are some and that
    // each symbol has its address.
    EXPECT_FALSE(report.callStackSymbols.empty()) << c.name;
    EXPECT_EQ(report.callStackSymbols.size(), report.callStackReturnAddresses.size()) << c.name;
  }
}

struct CrashReportFolderTest : kes::testing::VirtualClockTest {
  std::string folder() const { return KesFilePathManager::sharedInstance().crashLogSavingPath(); }
  // The report name a crash gets now, with `entries` already in the folder.
  std::string nameNow(size_t entries) const {
    // The virtual clock moves only when told to, so a name worked out after saving equals the one
    // the report was given.
    return KesCrashReport::fileName(AppInfomation::getAppVersion(), SystemProperties::macAddress(),
                                    kes::DateFormatter::format(kes::Date::now(), "yyyyMMddHHmmss"), entries);
  }
  kes::test::TemporaryHome home;
};

TEST_F(CrashReportFolderTest, EveryReportIsKeptAsItsOwnArchive) {
  KesCrashReport report;
  auto first = report.saveInto(folder());
  // Saved at the same virtual second as the first, so only the count keeps the names apart: _0 and
  // then _1.
  auto second = report.saveInto(folder());
  ASSERT_TRUE(first && second);
  EXPECT_EQ(FileManager::lastComponent(*first), nameNow(0) + ".zip");
  EXPECT_EQ(FileManager::lastComponent(*second), nameNow(1) + ".zip");
  EXPECT_EQ(FileManager::list(folder()), (std::vector<std::string>{nameNow(0) + ".zip", nameNow(1) + ".zip"}));
}

TEST_F(CrashReportFolderTest, ANameThatExistsIsNotWrittenAgain) {
  ASSERT_TRUE(FileManager::createDirectories(folder()));
  // This file is the only entry, so the next report would be numbered 1, which is exactly the name
  // taken here. Saving has to give up and leave the old text as it was.
  const std::string older = FileManager::join(folder(), nameNow(1));
  ASSERT_TRUE(FileManager::writeFileAtomically(older, "older report"));
  EXPECT_EQ(KesCrashReport().saveInto(folder()), std::nullopt);
  EXPECT_EQ(FileManager::readFile(older), "older report");
  EXPECT_EQ(FileManager::list(folder()).size(), 1u);
}

TEST_F(CrashReportFolderTest, AnExceptionLeavingAThreadLeavesAnArchive) {
  // In the fast style the child is forked straight from this process, so it shares the temporary
  // home and the virtual time.
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_DEATH(
      {
        KesUnCaughtExceptionHandler::setDefaultHandler();
        std::thread([] { throw std::runtime_error("worker gave up"); }).join();
      },
      "uncaught exception std::runtime_error: worker gave up");
  // The handler was installed and the exception thrown in the child; the archive on disk is what
  // the parent can see of it.
  EXPECT_EQ(FileManager::list(folder()), std::vector<std::string>{nameNow(0) + ".zip"});
}

}  // namespace
