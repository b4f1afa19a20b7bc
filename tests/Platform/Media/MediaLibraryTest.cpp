// The media library comes with the first player, not with the program; a
// missing one is one clear line, no player, and forwarders that fail as the
// library does. Each case runs in a fresh child process of its own (the
// library, once loaded, stays for the life of a process).
#include <gtest/gtest.h>
#include <mpv/client.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Media/MediaLibrary.h"
#include "Platform/Media/MoviePlayerController.h"

namespace kes {
namespace {

bool libraryMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string row;
  while (std::getline(maps, row))
    if (row.find("libmpv.so") != std::string::npos) return true;
  return false;
}

class MediaLibraryDeathTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(MediaLibraryDeathTest, TheFirstPlayerLoadsTheLibrary) {
  EXPECT_EXIT(
      {
        const bool before = !MediaLibrary::isLoaded() && !libraryMapped();
        RunLoop::main().bindToCurrentThread();
        auto player = MoviePlayerController::create();
        const bool after = player && MediaLibrary::isLoaded() && libraryMapped();
        std::fprintf(stderr, "unloaded before the player: %d, loaded with it: %d\n", before, after);
        std::_Exit(before && after ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "unloaded before the player: 1, loaded with it: 1");
}

TEST_F(MediaLibraryDeathTest, AMissingLibraryIsOneLineAndNoPlayer) {
  EXPECT_EXIT(
      {
        RunLoop::main().bindToCurrentThread();
        bool ok = !MediaLibrary::load("libkes-missing-media.so.9") && !MediaLibrary::load();
        ok = ok && MoviePlayerController::create() == nullptr && mpv_create() == nullptr;
        ok = ok && mpv_initialize(nullptr) == MPV_ERROR_UNINITIALIZED && mpv_error_string(0) != nullptr;
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0),
      "movie player: cannot load the media library \\(libkes-missing-media.so.9: .*\\); no movie can play");
}

}  // namespace
}  // namespace kes
