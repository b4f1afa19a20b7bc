// The start of a process that downloads one episode under its own home:
//   NAME HOME PLAYLIST_URL SERVER_TOKEN
// checks the arguments, points the app folders at HOME, binds the main loop,
// makes the paths, opens the task table and sets the server token. Header
// only, for the episode download helpers of the tests and benchmarks.
#pragma once

#include <cstdio>

#include "Classes/Download/DBServiceMediaDownload.h"
#include "Classes/Download/DownloadServerToken.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/RunLoop.h"

class EpisodeProcess {
 public:
  EpisodeProcess() = delete;

  // False, after the usage line, on too few arguments.
  static bool setUp(int argc, char** argv) {
    if (argc < 4) {
      std::fprintf(stderr, "usage: %s HOME PLAYLIST_URL SERVER_TOKEN\n", argv[0]);
      return false;
    }
    kes::AppFolders::setHome(argv[1]);
    kes::RunLoop::main().bindToCurrentThread();
    KesFilePathManager::sharedInstance().createPathsIfNotExists();
    DBServiceMediaDownload::sharedInstance().reinitialize();
    DownloadServerToken::setValue(argv[3]);
    return true;
  }
};
