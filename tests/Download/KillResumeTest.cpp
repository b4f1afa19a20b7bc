// A download killed (SIGKILL) at random points and started again in a new
// process each time still ends with every segment byte for byte as served,
// a right task row, and no task marked complete before its files are.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "Classes/Download/DBServiceMediaDownload.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "tests/Download/HlsDownloadTestSupport.h"

extern char** environ;

namespace {

using hlstest::readAll;
using hlstest::sampleEpisode;
using hlstest::sampleSegments;

// The driver process; killed when the guard goes, also when a check fails.
class Driver {
 public:
  explicit Driver(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Driver() { kill(); }
  bool started() const { return pid_ > 0; }
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // The exit code, or -1 when it did not end within the bound.
  int wait(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
};

TEST(DownloadKillResume, EndsByteIdenticalWithARightRowAfterKillsAtRandomPoints) {
  kes::test::TemporaryHome home;
  KesFilePathManager::sharedInstance().createPathsIfNotExists();
  auto& service = kes::test::fixture();
  service.reset();
  // Slow replies, so that most kills land with segments still missing, and
  // one cut-off body, so that a partial temporary file is resumed.
  service.fault("*", "delay", 0.15);
  service.fault("/hls/ep1/seg1.ts", "cutoff", 5000, 1);
  const std::vector<std::string> args = {KES_EPISODE_DOWNLOAD, home.dir(), service.baseUrl() + "/hls/ep1/index.m3u8",
                                         "KesFixture"};
  const auto folder = std::filesystem::path(home.documents()) / "kestrovaVideo" / "episode";
  auto row = [&]() -> std::shared_ptr<DownloadTaskBaseInfoEntity> {
    DBServiceMediaDownload::sharedInstance().reinitialize();
    for (auto& r : DBServiceMediaDownload::sharedInstance().allTaskRecords())
      if (r->hashID == "episode") return r;
    return nullptr;
  };
  auto folderComplete = [&] {
    for (const auto& name : sampleSegments())
      if (!std::filesystem::exists(folder / name) || readAll(folder / name) != readAll(sampleEpisode() / name))
        return false;
    return true;
  };

  std::mt19937 random(20261219);
  std::uniform_int_distribution<int> at(0, 400);   // milliseconds after the start
  for (int kill = 0; kill < 12; ++kill) {
    Driver driver(args);
    ASSERT_TRUE(driver.started());
    int ms = at(random);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    driver.kill();
    if (auto r = row(); r && r->downloadState.value_or(0) == 4) {
      EXPECT_TRUE(folderComplete()) << "marked complete early, kill " << kill << " at " << ms << " ms";
    }
  }
  Driver last(args);
  ASSERT_TRUE(last.started());
  ASSERT_EQ(last.wait(60), 0);
  EXPECT_TRUE(folderComplete());
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_NE(entry.path().extension(), ".temp") << entry.path();
  EXPECT_EQ(readAll(folder / "index.m3u8"), readAll(sampleEpisode() / "index.m3u8"));
  auto r = row();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->downloadState.value_or(0), 4);
  EXPECT_EQ(r->downloadedTSNum.value_or(0), 10);
  EXPECT_EQ(r->tsNumAccrodingToM3U8.value_or(0), 10);
  EXPECT_DOUBLE_EQ(r->downloadedPercents.value_or(0), 1.0);
  service.fault("*", "clear");
}

}  // namespace
