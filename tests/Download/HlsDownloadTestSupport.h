// A download task against the fixture service's sample episode, in a
// throw-away home with its row stored, and a download manager stand-in that
// writes down what the task tells it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Download/DBServiceMediaDownload.h"
#include "Classes/Download/DlTaskStateDelegate.h"
#include "Classes/Download/DownloadServerToken.h"
#include "Classes/Download/MediaDownloadUnit.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/TemporaryHome.h"

namespace hlstest {

struct RecordingManager : DlTaskStateDelegate {
  std::vector<std::string> events;
  std::function<void()> onPaused;
  void downloadingTaskPaused() override {
    events.push_back("paused");
    if (onPaused) onPaused();
  }
  void downloadingTaskCompleted() override { events.push_back("completed"); }
  void downloadingTaskFailed() override { events.push_back("failed"); }
};

inline const std::filesystem::path& sampleEpisode() {
  static const std::filesystem::path dir =
      std::filesystem::path(KES_SOURCE_DIR) / "tools" / "fixture-service" / "data" / "hls" / "ep1";
  return dir;
}

inline std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::string> sampleSegments() {
  std::vector<std::string> names;
  for (int i = 0; i < 10; ++i) names.push_back("seg" + std::to_string(i) + ".ts");
  return names;
}

class HlsDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kes::RunLoop::main().bindToCurrentThread();
    kes::RunLoop::main().useRealClock();
    KesFilePathManager::sharedInstance().createPathsIfNotExists();
    DBServiceMediaDownload::sharedInstance().reinitialize();
    DownloadServerToken::setValue("KesFixture");
    service().reset();
    task = makeTask("index.m3u8");
    unit = MediaDownloadUnit::init();
    unit->setMediaTaskInfo(task);
    unit->setDlStateDelegate(manager);
  }
  void TearDown() override {
    DownloadActor::setTimeOutSeconds(DownloadActor::kDefaultTimeOutSeconds);
    if (unit && unit->currentDownloader) unit->currentDownloader->blockDownload();
    kes::RunLoop::main().runFor(0.1);
  }

  static kes::test::FixtureService& service() { return kes::test::fixture(); }

  std::shared_ptr<MediaDownloadTaskInfo> makeTask(const std::string& playlist) {
    auto t = std::make_shared<MediaDownloadTaskInfo>();
    t->hashID = "h1";
    t->localDirName = "h1";
    t->mediaName = "样片";
    t->M3U8FileName = "index.m3u8";
    t->downloadM3U8URL = service().baseUrl() + "/hls/ep1/" + playlist;
    t->downloadTsURL = service().baseUrl() + "/hls/ep1/";
    t->mediaSize = 0.05;
    t->downloadState = 1;
    DBServiceMediaDownload::sharedInstance().addDownloadTask(*t->baseInfoEntity());
    return t;
  }

  std::filesystem::path taskFolder() const { return std::filesystem::path(home.documents()) / "kestrovaVideo" / "h1"; }
  std::filesystem::path otherTaskFolder() const { return std::filesystem::path(home.caches()) / "kestrovaVideo" / "h1"; }

  // Copies sample files into a folder (made when missing).
  static void place(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    std::filesystem::create_directories(folder);
    for (const auto& name : names)
      std::filesystem::copy_file(sampleEpisode() / name, folder / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }

  bool waitFor(const std::function<bool()>& done, double seconds = 20) {
    return kes::RunLoop::main().runUntil(done, seconds);
  }
  bool waitForState(int state) {
    return waitFor([&] { return task->downloadState == state; });
  }

  // Real transfers, virtual waits: posted work runs as it comes, and while
  // the task waits to retry the clock moves on in half seconds. Each wait
  // that ended, in virtual seconds, goes to `waits`. Bounded in real time.
  bool driveUntil(const std::function<bool()>& done, std::vector<double>* waits = nullptr,
                  double realSeconds = 30) {
    auto& loop = kes::RunLoop::main();
    EXPECT_TRUE(loop.clock().isVirtual()) << "call useVirtualClock() before the task starts";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    // Each retry is recorded by its own timer, so a failure that comes back
    // and schedules the next wait inside one step is still counted apart.
    double lastDue = -1;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (unit->isWaitingToRetry()) {
        if (unit->retryDueAt() != lastDue) {
          lastDue = unit->retryDueAt();
          if (waits) waits->push_back(unit->retryWaitSeconds());
        }
        loop.advance(0.5);
        continue;
      }
      if (!loop.runOnce()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // How often the service was asked for a path.
  int requestsFor(const std::string& path) {
    int n = 0;
    for (const auto& r : service().requests())
      if (r.value("path", "") == path) ++n;
    return n;
  }

  std::shared_ptr<DownloadTaskBaseInfoEntity> storedRow() {
    for (auto& row : DBServiceMediaDownload::sharedInstance().allTaskRecords())
      if (row->hashID == "h1") return row;
    return nullptr;
  }

  // The folder holds every sample segment, byte for byte, and no temporary file.
  void expectCompleteFolder() {
    for (const auto& name : sampleSegments())
      EXPECT_EQ(readAll(taskFolder() / name), readAll(sampleEpisode() / name)) << name;
    for (const auto& entry : std::filesystem::directory_iterator(taskFolder()))
      EXPECT_NE(entry.path().extension(), ".temp") << entry.path();
  }

  kes::test::TemporaryHome home;
  std::shared_ptr<RecordingManager> manager = std::make_shared<RecordingManager>();
  std::shared_ptr<MediaDownloadTaskInfo> task;
  std::shared_ptr<MediaDownloadUnit> unit;
};

}  // namespace hlstest
