// One episode added through the download manager in a fresh home, as the
// detail page's download button adds it: the task list loaded, addATask()
// (row, reservation, start), then the main loop until the task completes.
//   ManagerEpisodeBench HOME PLAYLIST_URL SERVER_TOKEN
// Prints the seconds from addATask() to completion; exits 0 when complete,
// 1 when the task failed or was refused, 2 on bad arguments.
#include <chrono>
#include <cstdio>

#include "Classes/Download/DBServiceMediaDownload.h"
#include "Classes/Download/DownloadManager.h"
#include "Classes/Download/MediaDownloadState.h"
#include "Platform/Foundation/RunLoop.h"
#include "tests/support/EpisodeProcess.h"

int main(int argc, char** argv) {
  if (!EpisodeProcess::setUp(argc, argv)) return 2;

  DownloadManager& manager = DownloadManager::sharedInstance();
  manager.loadAllTasks();
  MediaBaseInfo info;
  info.hashId = "bench-episode";
  info.mediaId = "bench";
  info.mediaName = "bench";
  info.mediaType = "movie";
  info.downloadURL = argv[2];
  info.mediaSize = 40;
  const auto start = std::chrono::steady_clock::now();
  if (!manager.addATask(info)) return 1;
  auto unit = manager.getAUnitFromDownloadList(info.hashId);
  auto ended = [&] {
    const int state = unit->mediaTaskInfo->downloadState;
    return state == MediaDownloadStateComplete || state == MediaDownloadStateFailed;
  };
  kes::RunLoop::main().runUntil(ended, 3600);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.4f\n", seconds);
  return unit->mediaTaskInfo->downloadState == MediaDownloadStateComplete ? 0 : 1;
}
