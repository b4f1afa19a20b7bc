// Time from the play request to the first rendered frame of a downloaded
// episode: our player fed by the download manager's loopback server (the
// local-play path: server start, play address, player) beside the same
// player fed by a reference web server over the same folder. The program
// makes a complete task in a fresh home, prints "root: DIR" (the media root
// the reference must serve) and reads the reference's base address from its
// standard input; then it plays each way in turn, ROUNDS times, and prints
// "ours S" and "reference S", the medians.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Classes/Download/DBServiceMediaDownload.h"
#include "Classes/Download/DownloadManager.h"
#include "Classes/Download/LocalHttpServer.h"
#include "Classes/Download/MediaDownloadState.h"
#include "Classes/Download/MediaDownloadTaskInfo.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Media/MoviePlayerController.h"
#include "tests/support/MediaSamples.h"
#include "tests/support/LoopbackPort.h"

namespace {

constexpr int kRounds = 7;
constexpr const char* kHash = "local-bench";

// Seconds from play() to the first frame on screen, or a negative number.
double firstFrame(const std::string& url) {
  auto player = kes::MoviePlayerController::create();
  if (!player) return -1;
  player->setContentURL(url);
  const auto start = std::chrono::steady_clock::now();
  player->play();
  if (!kes::RunLoop::main().runUntil([&] { return !player->view()->frame().isNull(); }, 60)) return -1;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  player->stop();
  return seconds;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  const auto home = std::filesystem::temp_directory_path() / ("kes-localplay-" + std::to_string(::getpid()));
  kes::AppFolders::setHome(home.string());
  kes::RunLoop::main().bindToCurrentThread();
  KesFilePathManager& paths = KesFilePathManager::sharedInstance();
  paths.createPathsIfNotExists();
  const std::filesystem::path folder = std::filesystem::path(paths.mediaRootDirectory()) / kHash;
  std::filesystem::copy(kes::testing::MediaSamples::shared().dir() + "/colour", folder,
                        std::filesystem::copy_options::recursive);

  DBServiceMediaDownload::sharedInstance().reinitialize();
  MediaDownloadTaskInfo task;
  task.hashID = task.localDirName = kHash;
  task.mediaName = "bench";
  task.M3U8FileName = "index.m3u8";
  task.downloadState = MediaDownloadStateComplete;
  task.downloadedPercents = 1;
  DBServiceMediaDownload::sharedInstance().addDownloadTask(*task.baseInfoEntity());
  DownloadManager& manager = DownloadManager::sharedInstance();
  manager.loadAllTasks();
  LocalHttpServer::setPort(kes::test::freeLoopbackPort());

  std::printf("root: %s\n", paths.mediaRootDirectory().c_str());
  std::fflush(stdout);
  std::string base;
  if (!std::getline(std::cin, base) || base.empty()) return 2;
  const std::string reference = base + "/" + kHash + "/index.m3u8";

  std::vector<double> ours, theirs;
  auto playOurs = [&]() -> bool {
    // The server's start and the play address count; the player's making and
    // stopping are left out on both sides.
    const auto start = std::chrono::steady_clock::now();
    if (!manager.localPlay().startLocalServer(kHash)) return false;
    const auto url = manager.localPlay().getLocalMediaURL(kHash);
    const double ready = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double frame = url ? firstFrame(*url) : -1;
    if (frame < 0) return false;
    ours.push_back(ready + frame);
    manager.localPlay().stopLocalServer(kHash);
    return true;
  };
  auto playReference = [&]() -> bool {
    const double seconds = firstFrame(reference);
    theirs.push_back(seconds);
    return seconds >= 0;
  };
  // Each round in the other order, so that neither always plays first.
  for (int round = 0; round < kRounds; ++round) {
    const bool ok = round % 2 ? playReference() && playOurs() : playOurs() && playReference();
    if (!ok) return 1;
  }
  std::printf("ours %.4f\nreference %.4f\n", median(ours), median(theirs));
  std::filesystem::remove_all(home);
  return 0;
}
