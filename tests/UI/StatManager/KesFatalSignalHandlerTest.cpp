/*
 * Lets child processes die from real signals and checks the report each leaves behind. The handler
 * is installed inside the child, so the test process keeps its own signal handling, and the parent
 * reads the results from the folder both share. A signal leaves a plain .log, while an exception
 * leaves a finished .zip. The last test follows a plain report through the next launch, where it
 * is zipped, sent and deleted.
 */
#include "Classes/UI/StatManager/KesFatalSignalHandler.h"

#include <signal.h>

#include <barrier>
#include <thread>

#include "Classes/UI/StatManager/CrashReportDistribute.h"
#include "Classes/UI/StatManager/KesUnCaughtExceptionHandler.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/support/ChannelTestSupport.h"

namespace {

using channeltest::queryValue;
using channeltest::requestsTo;
using kes::FileManager;

// AddressSanitizer installs its own SIGSEGV handler, which reports the fault
// and exits before ours can see the signal.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerTakesSegv = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in an #if of its own because a preprocessor without __has_feature could
// not parse the call on the same line as the defined() check.
constexpr bool kSanitizerTakesSegv = true;
#else
constexpr bool kSanitizerTakesSegv = false;
#endif
#else
constexpr bool kSanitizerTakesSegv = false;
#endif

// A macro and not a function, because GTEST_SKIP returns from the function it stands in; inside a
// helper it would leave the helper and the test would go on.
#define SKIP_WHERE_THE_SANITIZER_TAKES_SEGV() \
  if (kSanitizerTakesSegv) GTEST_SKIP() << "AddressSanitizer handles SIGSEGV itself"

// ThreadSanitizer cannot start threads in a child forked from a threaded
// process, and a death test's child is one.
#if defined(__SANITIZE_THREAD__)
constexpr bool kSanitizerForbidsThreadsAfterFork = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kSanitizerForbidsThreadsAfterFork = true;
#else
constexpr bool kSanitizerForbidsThreadsAfterFork = false;
#endif
#else
constexpr bool kSanitizerForbidsThreadsAfterFork = false;
#endif

#define SKIP_WHERE_THE_SANITIZER_FORBIDS_THREADS_AFTER_FORK() \
  if (kSanitizerForbidsThreadsAfterFork) GTEST_SKIP() << "ThreadSanitizer starts no thread in a forked child"

[[gnu::noinline]] void writeThroughNull() {
  // The pointer itself is volatile, so the compiler cannot see it is null.
  static int* volatile nowhere = nullptr;
  *nowhere = 1;
}

void twoThreadsWriteThroughNull() {
  // Neither thread gets past the barrier until both have arrived, so the two faults come as close
  // together as possible.
  std::barrier meet(2);
  auto fail = [&meet] {
    meet.arrive_and_wait();
    writeThroughNull();
  };
  std::thread first(fail);
  std::thread second(fail);
  // The signal is expected to end the process during this wait. Without the joins the destructors
  // of running threads would call std::terminate, and the child could die of SIGABRT instead.
  first.join();
  second.join();
}

struct FatalSignalTest : channeltest::NetworkTest {
  void SetUp() override {
    NetworkTest::SetUp();
    GTEST_FLAG_SET(death_test_style, "fast");   // the child keeps this test's home
    folder = KesFilePathManager::sharedInstance().crashLogSavingPath();
  }
  std::vector<std::string> reports() const { return FileManager::list(folder); }
  std::string folder;
};

TEST_F(FatalSignalTest, ANullWriteLeavesOneReportNamingTheSignal) {
  SKIP_WHERE_THE_SANITIZER_TAKES_SEGV();
  // KilledBySignal asks for death by the signal itself, so a handler that wrote its report and
  // then exited normally would fail here.
  EXPECT_EXIT(
      {
        KesUnCaughtExceptionHandler::setDefaultHandler();
        writeThroughNull();
      },
      ::testing::KilledBySignal(SIGSEGV), "");
  const auto names = reports();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_TRUE(names[0].starts_with("iPadCrash_")) << names[0];
  // The number 0 says that the folder was empty, and the missing .zip that the report was left
  // plain.
  EXPECT_TRUE(names[0].ends_with("_0.log")) << names[0];
  const auto text = FileManager::readFile(FileManager::join(folder, names[0])).value_or("");
  EXPECT_TRUE(text.starts_with("=====================iKestrova Crash Report")) << text;
  EXPECT_NE(text.find("\n\nName:\nSIGSEGV\n\nReason:\nFatal signal 11 (SIGSEGV)"), std::string::npos) << text;
  // The search starts at the heading, so a match further up does not count. If the heading is
  // missing the inner search gives npos, and the outer one then finds nothing either.
  EXPECT_NE(text.find(")[0x", text.find("CallStackSymbols:")), std::string::npos) << text;
  EXPECT_NE(text.find("CallStackReturnAddress:\n\n0x"), std::string::npos) << text;
}

TEST_F(FatalSignalTest, TwoThreadsFailingTogetherLeaveOneReport) {
  SKIP_WHERE_THE_SANITIZER_TAKES_SEGV();
  SKIP_WHERE_THE_SANITIZER_FORBIDS_THREADS_AFTER_FORK();
  EXPECT_EXIT(
      {
        KesUnCaughtExceptionHandler::setDefaultHandler();
        twoThreadsWriteThroughNull();
      },
      ::testing::KilledBySignal(SIGSEGV), "");
  EXPECT_EQ(reports().size(), 1u);
}

TEST_F(FatalSignalTest, AnAbortNamesItsSignalAndAnExceptionsAbortAddsNoSecondReport) {
  EXPECT_EXIT(
      {
        KesUnCaughtExceptionHandler::setDefaultHandler();
        std::abort();
      },
      ::testing::KilledBySignal(SIGABRT), "");
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_NE(FileManager::readFile(FileManager::join(folder, reports()[0]))->find("Name:\nSIGABRT"), std::string::npos);

  // Placed here and not at the top, so the plain abort above is still checked where threads cannot
  // be started.
  SKIP_WHERE_THE_SANITIZER_FORBIDS_THREADS_AFTER_FORK();
  // Empties the folder, or the report of the first half would be counted with the one to come.
  ASSERT_TRUE(FileManager::remove(folder) && FileManager::createDirectories(folder));
  EXPECT_EXIT(
      {
        KesUnCaughtExceptionHandler::setDefaultHandler();
        std::thread([] { throw std::runtime_error("worker gave up"); }).join();
      },
      ::testing::KilledBySignal(SIGABRT), "worker gave up");
  const auto names = reports();
  ASSERT_EQ(names.size(), 1u);
  // An uncaught exception also ends in SIGABRT. The .zip ending shows that the one report is the
  // exception's and that the signal handler added no plain one.
  EXPECT_TRUE(names[0].ends_with(".log.zip")) << names[0];
}

TEST_F(FatalSignalTest, TheNextLaunchZipsTheReportAndSendsIt) {
  SKIP_WHERE_THE_SANITIZER_TAKES_SEGV();
  EXPECT_EXIT(
      {
        KesUnCaughtExceptionHandler::setDefaultHandler();
        writeThroughNull();
      },
      ::testing::KilledBySignal(SIGSEGV), "");
  ASSERT_EQ(reports().size(), 1u);
  // Copied now, because a successful upload deletes the file whose name is needed below.
  const std::string report = reports()[0];

  std::weak_ptr<CrashReportDistribute> uploader;
  {
    auto made = std::make_shared<CrashReportDistribute>();
    uploader = made;
    made->uploadCrashInfo();
  }
  ASSERT_TRUE(waitFor([&] { return uploader.expired(); }));
  const auto sent = requestsTo("/app/index.php");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(queryValue(sent[0], "file"), report + ".zip");
  EXPECT_EQ(queryValue(sent[0], "type"), "crash");
  EXPECT_TRUE(reports().empty());
}

}  // namespace
