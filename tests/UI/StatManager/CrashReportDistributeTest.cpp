/*
 * Checks the upload pass over the crash folder: what is sent, when a file is deleted and how often
 * a failed upload is repeated. Each test puts files into the folder, lets runPass go through one
 * whole pass, and then compares the requests the fixture received with what is left on disk. The
 * uploader stays alive only while it has work, so its destruction marks the end of the pass.
 */
#include "Classes/UI/StatManager/CrashReportDistribute.h"

#include "Platform/Foundation/FileManager.h"
#include "tests/support/ChannelTestSupport.h"

namespace {

using channeltest::fixture;
using channeltest::forceNetwork;
using channeltest::queryValue;
using channeltest::requestsTo;
using kes::FileManager;

constexpr const char* kUploadPath = "/app/index.php";

struct CrashReportDistributeTest : channeltest::NetworkTest {
  void SetUp() override {
    NetworkTest::SetUp();
    // The path is read from an uploader, so the tests fill the very folder that the pass will look
    // into.
    folder = CrashReportDistribute().crashFilesDirectory;
    ASSERT_TRUE(FileManager::createDirectories(folder));
  }
  // The content is the name itself, so the expected size of an upload is the length of its name:
  // "a.log.zip" has 9 bytes.
  void put(const std::string& name) { ASSERT_TRUE(FileManager::writeFileAtomically(FileManager::join(folder, name), name)); }
  // Starts a pass the way start-up does (the uploader is not held) and waits
  // until it has let go of itself.
  bool runPass() {
    // A weak pointer, so that watching the uploader does not keep it alive.
    std::weak_ptr<CrashReportDistribute> uploader;
    {
      // The inner block drops the test's own reference. Held any longer, it would keep the
      // uploader from expiring and the wait could not succeed.
      auto made = std::make_shared<CrashReportDistribute>();
      uploader = made;
      made->uploadCrashInfo();
    }
    return waitFor([&] { return uploader.expired(); });
  }
  std::string folder;
};

TEST_F(CrashReportDistributeTest, SendsEachArchiveAndDeletesItOnceStored) {
  const std::vector<std::string> archives = {"a.log.zip", "b.log.zip", "c.log.zip"};
  for (const auto& name : archives) put(name);
  put("unzipped.log");   // a report left plain is zipped and sent too
  ASSERT_TRUE(runPass());

  auto sent = requestsTo(kUploadPath);
  // The three archives and the plain report make four requests, the one zipped during the pass
  // coming last.
  ASSERT_EQ(sent.size(), archives.size() + 1);
  EXPECT_EQ(queryValue(sent.back(), "file"), "unzipped.log.zip");
  for (size_t i = 0; i < archives.size(); ++i) {
    EXPECT_EQ(sent[i]["method"], "POST");
    EXPECT_EQ(queryValue(sent[i], "file"), archives[i]);
    EXPECT_EQ(queryValue(sent[i], "type"), "crash");
    ASSERT_EQ(sent[i]["files"].size(), 1u);
    EXPECT_EQ(sent[i]["files"][0]["field"], "file");
    EXPECT_EQ(sent[i]["files"][0]["filename"], archives[i]);
    EXPECT_EQ(sent[i]["files"][0]["contentType"], "application/octet-stream");
    EXPECT_EQ(sent[i]["files"][0]["size"], archives[i].size());
  }
  EXPECT_TRUE(FileManager::list(folder).empty());
}

TEST_F(CrashReportDistributeTest, WithoutANetworkNothingIsSent) {
  put("a.log.zip");
  forceNetwork(false);
  ASSERT_TRUE(runPass());
  // Runs the loop a little longer, so that a request sent late would still be noticed.
  kes::RunLoop::main().runFor(0.2);
  EXPECT_TRUE(requestsTo(kUploadPath).empty());
  EXPECT_TRUE(FileManager::exists(FileManager::join(folder, "a.log.zip")));
}

TEST_F(CrashReportDistributeTest, AnArchiveNotStoredIsResentWithinTheLimit) {
  struct Case { const char* kind; kes::Json value; int times; size_t requests; bool kept; };
  // The first attempt plus every permitted resend.
  const int all = 1 + CrashReportDistribute::kMaxResends;
  // A fault lasting one time costs one resend: two requests, and the file is gone. With -1 the
  // fault stays on, so all attempts are used up and the archive is kept.
  const Case cases[] = {
      {"status500", nullptr, 1, 2, false},
      {"cutoff", 0, 1, 2, false},
      {"badEnvelope", "text", 1, 2, false},
      {"status500", nullptr, -1, static_cast<size_t>(all), true},
      {"cutoff", 0, -1, static_cast<size_t>(all), true},
      {"badEnvelope", "text", -1, static_cast<size_t>(all), true},
  };
  for (const auto& c : cases) {
    fixture().reset();
    // Written anew for each row, since the earlier ones may have deleted it or left it behind.
    put("a.log.zip");
    fixture().fault(kUploadPath, c.kind, c.value, c.times);
    ASSERT_TRUE(runPass()) << c.kind << " " << c.times;
    EXPECT_EQ(requestsTo(kUploadPath).size(), c.requests) << c.kind << " " << c.times;
    EXPECT_EQ(FileManager::exists(FileManager::join(folder, "a.log.zip")), c.kept) << c.kind << " " << c.times;
  }
}

}  // namespace
