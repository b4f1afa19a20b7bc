/*
 * Writes an image as a PNG file into the user's pictures folder, taken from the desktop's
 * user-dirs settings or else Pictures under the home folder. save does the whole work and returns
 * an error text, or nothing on success; the album call wraps it and reports through the main loop.
 */
#include "Platform/UIKit/PhotoAlbum.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"

namespace kes {

namespace {

constexpr int kMaxNameTries = 1000;

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The XDG_PICTURES_DIR line of user-dirs.dirs: "$HOME/…" or an absolute path.
std::string configuredFolder(const std::string& home) {
  std::string config = env("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  const auto text = FileManager::readFile(config + "/user-dirs.dirs");
  if (!text) return {};
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    const std::string key = "XDG_PICTURES_DIR=\"";
    if (!line.starts_with(key) || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // With a home of /home/u, "$HOME/Photos" becomes /home/u/Photos. A value that is still not
    // absolute is passed over and the search goes on.
    if (value.starts_with("$HOME")) value = home + value.substr(5);
    if (value.starts_with("/")) return value;
  }
  return {};
}

// Creates the file only when no file of that name exists.
bool writeNew(const std::string& path, const std::string& bytes, int& error) {
  // O_EXCL makes the test for an existing file and the creation one step, so a file made meanwhile
  // by another program is not overwritten.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = errno;
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write is tried again, and a short one goes on from `done`.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // Read before close, which may change errno; a write that stopped with no errno set counts as
  // EIO.
  error = done == bytes.size() ? 0 : (errno ? errno : EIO);
  ::close(fd);
  // A half-written picture is removed, not left in the folder.
  if (error) ::unlink(path.c_str());
  return error == 0;
}

}  // namespace

std::string PhotoAlbum::picturesFolder() {
  const std::string home = env("HOME");
  const std::string configured = configuredFolder(home);
  return configured.empty() ? home + "/Pictures" : configured;
}

std::optional<std::string> PhotoAlbum::save(const Image& image) {
  if (image.isNull()) return "no picture to save";
  const std::string bytes = image.pngData();
  if (bytes.empty()) return "the picture cannot be written as PNG";
  const std::string folder = picturesFolder();
  if (!FileManager::createDirectories(folder)) return "cannot make the pictures folder " + folder;
  const std::string stem = FileManager::join(folder, "Kestrova_" + DateFormatter::format(Date::now(), "yyyyMMdd_HHmmss"));
  // The first try has no number, then come _2, _3 and so on up to _1000. Only a taken name leads
  // to another try; other errors end the search at once.
  for (int n = 1; n <= kMaxNameTries; ++n) {
    const std::string path = stem + (n == 1 ? "" : "_" + std::to_string(n)) + ".png";
    int error = 0;
    if (writeNew(path, bytes, error)) return std::nullopt;
    if (error != EEXIST) return "cannot write " + path + ": " + std::strerror(error);
  }
  return "no free name for the picture in " + folder;
}

void PhotoAlbum::writeImageToSavedPhotosAlbum(const Image& image, Completion completion) {
  auto error = save(image);
  // The file is already written or refused by now; only the report is posted, with its own copy of
  // the error.
  if (completion) RunLoop::main().post([completion = std::move(completion), error] { completion(error); });
}

}  // namespace kes
