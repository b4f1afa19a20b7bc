// One episode download in its own process, as the client does it at start-up:
//   EpisodeDownload HOME PLAYLIST_URL SERVER_TOKEN
// A task row under HOME is resumed (the needed segments recomputed from the
// folder, then the download goes on from there); without one the task is
// added and started. Prints the seconds it took; exits 0 once the task is
// complete, 1 when it failed, 2 on bad arguments.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "Classes/Download/DBServiceMediaDownload.h"
#include "Classes/Download/MediaDownloadState.h"
#include "Classes/Download/MediaDownloadUnit.h"
#include "Platform/Foundation/RunLoop.h"
#include "tests/support/EpisodeProcess.h"

namespace {

constexpr const char* kHash = "episode";

std::shared_ptr<MediaDownloadTaskInfo> storedOrNewTask(const std::string& playlistUrl, bool& stored) {
  for (const auto& row : DBServiceMediaDownload::sharedInstance().allTaskRecords()) {
    if (row->hashID != kHash) continue;
    stored = true;
    return MediaDownloadTaskInfo::createFromBaseInfoEntity(*row);
  }
  stored = false;
  auto task = std::make_shared<MediaDownloadTaskInfo>();
  task->hashID = task->localDirName = kHash;
  task->mediaID = "m1";
  task->mediaName = "episode";
  task->M3U8FileName = "index.m3u8";
  task->downloadM3U8URL = playlistUrl;
  task->downloadTsURL = playlistUrl.substr(0, playlistUrl.rfind('/') + 1);
  task->downloadState = MediaDownloadStateDownloading;
  DBServiceMediaDownload::sharedInstance().addDownloadTask(*task->baseInfoEntity());
  return task;
}

}  // namespace

int main(int argc, char** argv) {
  if (!EpisodeProcess::setUp(argc, argv)) return 2;

  auto start = std::chrono::steady_clock::now();
  bool stored = false;
  auto task = storedOrNewTask(argv[2], stored);
  auto unit = MediaDownloadUnit::init();
  unit->setMediaTaskInfo(task);
  if (!stored) {
    unit->startDownload();
  } else if (task->downloadState != MediaDownloadStateComplete) {
    unit->loadUnCompletedTSFileName();
    if (task->downloadState != MediaDownloadStateComplete) unit->downloadUncompletedTS();
  }
  auto ended = [&] {
    int state = task->downloadState;
    return state == MediaDownloadStateComplete || state == MediaDownloadStateFailed;
  };
  kes::RunLoop::main().runUntil(ended, 3600);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.4f\n", seconds);
  return task->downloadState == MediaDownloadStateComplete ? 0 : 1;
}
