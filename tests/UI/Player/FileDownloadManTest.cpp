// The fetcher and the manager's background fetch against the fixture service.
#include <gtest/gtest.h>

#include "AdMaterialTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

// Takes both delegate roles: the fetcher's reports go into completed and files, the manager's into
// resumed.
struct Recorder : FileManDelegate, AdDownCompletedDelegate {
  int completed = 0;
  int resumed = 0;
  std::vector<std::string> files;
  void onTaskQueueComplete() override { ++completed; }
  void onOneFileDownloadedComplete(const FileDownloadingEntity& file) override { files.push_back(file.fileName); }
  void adDownCompletedResumeTasks() override { ++resumed; }
};

// The cached file's name keeps the query, as in "__bytes?size=300", so each size gives a separate
// file.
std::string bytesUrl(int size) { return kes::test::fixture().baseUrl() + "/__bytes?size=" + std::to_string(size); }

}  // namespace

TEST_F(AdMaterialTest, FetcherDealsFilesToThreeLanes) {
  std::vector<FileDownloadingEntity> files;
  for (int i = 1; i <= 7; ++i) {
    FileDownloadingEntity f;
    f.urlString = bytesUrl(100 + i);
    f.fileName = "__bytes?size=" + std::to_string(100 + i);
    f.savingPath = cachePath(f.fileName);
    files.push_back(f);
  }
  auto recorder = std::make_shared<Recorder>();
  auto man = FileDownloadMan::initWithFileList(files);
  // Set before the start so that no report is missed.
  man->stateDelegate = recorder;
  man->startDownload();

  auto sizesOf = [&](int lane) {
    std::vector<std::string> names;
    // Skips the 13 characters of "__bytes?size=", which leaves only the number.
    for (const auto& f : man->downloadBuffer(lane)) names.push_back(f.fileName.substr(13));
    return names;
  };
  // The files are dealt out in turn: 101, 102 and 103 open the lanes, 104 goes back to lane 0, and
  // the seventh file makes that lane one longer.
  EXPECT_EQ(sizesOf(0), (std::vector<std::string>{"101", "104", "107"}));
  EXPECT_EQ(sizesOf(1), (std::vector<std::string>{"102", "105"}));
  EXPECT_EQ(sizesOf(2), (std::vector<std::string>{"103", "106"}));
  // A lane number past the last one gives an empty list.
  EXPECT_TRUE(sizesOf(3).empty());
  EXPECT_EQ(man->queue()->maxConcurrentOperationCount(), 3);

  ASSERT_TRUE(waitFor([&] { return recorder->completed > 0; }));
  // One report for the whole queue, not one for each lane.
  EXPECT_EQ(recorder->completed, 1);
  EXPECT_EQ(recorder->files.size(), 7u);
  for (const auto& f : files) {
    EXPECT_TRUE(Utility_File::fileExistsAtPath(f.savingPath)) << f.fileName;
    EXPECT_FALSE(Utility_File::fileExistsAtPath(f.savingPath + ".temp")) << f.fileName;
  }
}

TEST(FileDownloadManUrl, EscapesOnlyWhatCannotStandInAnAddress) {
  struct Case { const char* url; const char* want; };
  // Marks with a meaning in an address, such as ? = and &, stay as they are. A space becomes %20,
  // a quote %22, and each Chinese character the escapes of its three UTF-8 bytes.
  const Case cases[] = {
      {"http://a/b/c.mp4?x=1&y=2", "http://a/b/c.mp4?x=1&y=2"},
      {"http://a/my spot.mp4", "http://a/my%20spot.mp4"},
      {"http://a/广告.mp4", "http://a/%E5%B9%BF%E5%91%8A.mp4"},
      {"http://a/\"x\".mp4", "http://a/%22x%22.mp4"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileDownloadMan::escapedUrl(c.url), c.want) << c.url;
}

TEST_F(AdMaterialTest, AFileFailingItsChecksumIsDeletedAndListedAgain) {
  auto recorder = std::make_shared<Recorder>();
  manager().downCompletedDelegate = recorder;
  const auto wrong = material(bytesUrl(300), std::string(32, '0'));
  manager().downloadAdMaterials({wrong});
  manager().startDownloadThread();
  // The run reports its end even though the file failed its check, so this wait can finish.
  ASSERT_TRUE(waitFor([&] { return recorder->resumed > 0; }));
  EXPECT_FALSE(manager().isDownloading());
  EXPECT_FALSE(manager().adDownloadingTaskExists());
  EXPECT_FALSE(Utility_File::fileExistsAtPath(cachePath("__bytes?size=300")));

  // This call only works out what is to be fetched; without startDownloadThread nothing runs, so
  // the check below sees the list alone.
  manager().downloadAdMaterials({wrong});
  EXPECT_TRUE(manager().adDownloadingTaskExists()) << "its row stays, so it is missing again";
}

// An empty checksum gives nothing to compare: the file is kept, so the
// material is not fetched again on every run and can play.
TEST_F(AdMaterialTest, AFileWithoutChecksumIsKeptAndNotFetchedAgain) {
  auto recorder = std::make_shared<Recorder>();
  manager().downCompletedDelegate = recorder;
  const auto unchecked = material(bytesUrl(300), "");
  manager().downloadAdMaterials({unchecked});
  manager().startDownloadThread();
  ASSERT_TRUE(waitFor([&] { return recorder->resumed > 0; }));
  EXPECT_TRUE(Utility_File::fileExistsAtPath(cachePath("__bytes?size=300")));
  // Row and file are both there now, so the same material adds nothing to the list.
  manager().downloadAdMaterials({unchecked});
  EXPECT_FALSE(manager().adDownloadingTaskExists());
  EXPECT_TRUE(manager().admaterialInfoWithUrl(bytesUrl(300)));
}

TEST_F(AdMaterialTest, AFailedOrStoppedRunReportsNoCompletion) {
  // No delegate call may come in these cases, so logLine is the sign that the run has ended. The
  // delay in the second case holds the answer back long enough for the stop to meet a fetch under
  // way.
  struct Case { const char* name; const char* fault; kes::Json value; bool stop; const char* logLine; };
  const Case cases[] = {
      {"status 500", "status500", nullptr, false, "isNetWorkredirector == YES"},
      {"back in the foreground", "delay", 5, true, "Causes queueComplete"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kes::test::LogCapture log;
    kes::test::fixture().reset();
    kes::test::fixture().fault("/ad/x.mp4", c.fault, c.value);
    auto recorder = std::make_shared<Recorder>();
    manager().reset();
    manager().downCompletedDelegate = recorder;
    manager().downloadAdMaterials({material(kes::test::fixture().baseUrl() + "/ad/x.mp4")});
    manager().startDownloadThread();
    auto man = manager().downloadMan();
    // The queue may not exist yet just after the thread starts, hence the null check. Waiting for
    // a request makes sure that there is something to stop.
    ASSERT_TRUE(waitFor([&] { return man->queue() && man->queue()->requestsCount() > 0; }));
    if (c.stop) manager().stopDownload();
    ASSERT_TRUE(waitFor([&] { return log.contains(c.logLine); }));
    // The condition never holds, so this just runs the main loop for 0.2 s, and its false result
    // is expected.
    waitFor([] { return false; }, 0.2);   // room for a wrong completion report
    EXPECT_EQ(recorder->resumed, 0);
    EXPECT_TRUE(manager().adDownloadingTaskExists()) << "the next background entry fetches again";
  }
  // The fixture service outlives this test, so the last fault must not stay behind for others.
  kes::test::fixture().reset();
}
