// Every test program runs in a home of its own: the folders the client
// derives from XDG_DATA_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR point into a
// fresh temporary folder, so tests that run side by side (and the clients
// they start) never share a database, a preference file or a notice socket,
// and nothing is left in the real user's home. Tests that want a home of
// their own still set one with TemporaryHome.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class ProcessHome {
 public:
  ProcessHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kes-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    dir_ = pattern;
    owner_ = ::getpid();
    for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
      std::filesystem::path folder = std::filesystem::path(dir_) / name;
      std::error_code ignored;
      std::filesystem::create_directories(folder, ignored);
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
      ::setenv(name, folder.c_str(), 1);
    }
  }
  ~ProcessHome() {
    // A forked child that exits normally must not take its parent's home.
    if (dir_.empty() || ::getpid() != owner_) return;
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

 private:
  std::string dir_;
  pid_t owner_ = 0;
};

const ProcessHome processHome;

}  // namespace
