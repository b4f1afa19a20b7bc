// The client itself killed (SIGKILL) at ten random points of an episode
// download and started again on the same home each time: the download
// manager resumes the task at start-up, and the run ends with every segment
// byte for byte as served and the task never marked complete before its
// files are.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "Classes/Download/DBServiceMediaDownload.h"
#include "Classes/Download/MediaDownloadState.h"
#include "Classes/Download/MediaDownloadTaskInfo.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/Download/HlsDownloadTestSupport.h"
#include "tests/support/ClientProcess.h"

namespace {

using hlstest::readAll;
using hlstest::sampleEpisode;
using hlstest::sampleSegments;
using kes::test::ClientProcess;

constexpr const char* kHash = "killed-episode";

int segmentRequests(kes::test::FixtureService& service) {
  int count = 0;
  for (const auto& request : service.requests())
    if (request.value("path", "").find("/hls/ep1/seg") == 0) ++count;
  return count;
}

TEST(ClientKill, ADownloadSurvivesTenKillsOfTheClient) {
  kes::test::TemporaryHome home;
  KesFilePathManager::sharedInstance().createPathsIfNotExists();
  auto& service = kes::test::fixture();
  service.reset();
  // Slow segments, much slower than the longest wait after the requests
  // asked for: the kills land mid-download, also when a busy machine stalls
  // this test's polling (its database reads wait for the client's writes).
  service.fault("*", "delay", 1.0);
  const std::string base = service.baseUrl();
  const std::string config = home.dir() + "/kestrova.conf";
  ClientProcess::writeConfiguration(config, base);

  // The row the manager stores when a task is added and starts at once.
  auto& table = DBServiceMediaDownload::sharedInstance();
  table.reinitialize();
  MediaDownloadTaskInfo task;
  task.hashID = task.localDirName = kHash;
  task.mediaID = "m-kill";
  task.mediaName = "样片";
  task.mediaType = "movie";
  task.M3U8FileName = "index.m3u8";
  task.downloadM3U8URL = base + "/hls/ep1/index.m3u8";
  task.downloadTsURL = base + "/hls/ep1/";
  task.mediaSize = 1;
  task.downloadState = MediaDownloadStateDownloading;
  ASSERT_TRUE(table.addDownloadTask(*task.baseInfoEntity()));

  const auto folder = std::filesystem::path(home.documents()) / "kestrovaVideo" / kHash;
  auto folderComplete = [&] {
    for (const auto& name : sampleSegments())
      if (!std::filesystem::exists(folder / name) || readAll(folder / name) != readAll(sampleEpisode() / name))
        return false;
    return true;
  };
  auto state = [&]() -> int {
    table.reinitialize();
    for (const auto& row : table.allTaskRecords())
      if (row->hashID == kHash) return static_cast<int>(row->downloadState.value_or(0));
    return -1;
  };
  // Headless, on the real clock, running until it is killed or stopped.
  const std::string script = home.dir() + "/stay.script";
  kes::FileManager::writeFileAtomically(script, "wait 600\nquit\n");
  const std::vector<std::string> args = {"--headless", "--config", config, "--home", home.dir(), "--script", script};
  const std::string err = home.dir() + "/client.err";

  std::mt19937 random(20261219);
  std::uniform_int_distribution<int> segmentsMore(0, 2), extraMs(0, 150);
  int midDownload = 0;
  for (int kill = 0; kill < 10; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const int before = segmentRequests(service);
    ClientProcess client;
    client.start(args, err);
    // A random point after the client has asked for a few more segments, no
    // more than are still missing (each run asks for each of those once).
    int missing = 0;
    for (const auto& name : sampleSegments())
      if (!std::filesystem::exists(folder / name)) ++missing;
    const int want = before + std::min(segmentsMore(random), missing);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (segmentRequests(service) < want && std::chrono::steady_clock::now() < end && state() != MediaDownloadStateComplete)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_GE(segmentRequests(service), want) << "the client did not download: " << service.requests().dump()
                                              << client.errorOutput();
    std::this_thread::sleep_for(std::chrono::milliseconds(extraMs(random)));
    client.kill();
    if (state() == MediaDownloadStateComplete) {
      EXPECT_TRUE(folderComplete()) << "marked complete early";
    } else {
      ++midDownload;
    }
  }
  EXPECT_GE(midDownload, 8) << "most kills must land before the download is done";

  ClientProcess last;
  last.start(args, err);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (state() != MediaDownloadStateComplete && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  last.stop();
  ASSERT_EQ(state(), MediaDownloadStateComplete) << last.errorOutput();
  EXPECT_TRUE(folderComplete());
  EXPECT_EQ(readAll(folder / "index.m3u8"), readAll(sampleEpisode() / "index.m3u8"));
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_NE(entry.path().extension(), ".temp") << entry.path();
  service.fault("*", "clear");
}

}  // namespace
