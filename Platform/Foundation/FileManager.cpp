/*
 * Wraps std::filesystem and POSIX calls in static helpers that report failure as false, nullopt or
 * an empty or partial result. Creating folders and removing judge success by looking at the disk
 * afterwards, so removing something already absent succeeds. Whole-file writes go to a uniquely
 * named sibling that is renamed over the target, and the sweep for leftovers reads the writer's
 * pid back out of such names, so the code that builds them and the code that parses them must
 * change together. The path helpers at the end work on text alone and never touch the disk.
 */
#include "Platform/Foundation/FileManager.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kes {

namespace fs = std::filesystem;

namespace {
// A name no other writer in this process or another one picks at the same time.
std::string temporarySibling(const std::string& path) {
  static std::atomic<unsigned long> counter{0};
  std::ostringstream name;
  name << path << ".tmp-" << ::getpid() << "-" << counter.fetch_add(1);
  return name.str();
}

// The writer's process id of a name temporarySibling() made; 0 for any other name.
pid_t temporaryOwner(const std::string& name) {
  // The last mark counts, as the target's own name may contain one. For "a.json.tmp-4321-7" the
  // tail is "4321-7" and the result 4321.
  const size_t mark = name.rfind(".tmp-");
  if (mark == std::string::npos || mark == 0) return 0;
  const std::string tail = name.substr(mark + 5);
  const size_t dash = tail.find('-');
  // Both numbers must be present, and a pid of at most nine digits keeps std::stol and the cast to
  // pid_t within range.
  if (dash == 0 || dash == std::string::npos || dash + 1 == tail.size() || dash > 9) return 0;
  const auto digits = [](const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(tail.substr(0, dash)) || !digits(tail.substr(dash + 1))) return 0;
  return static_cast<pid_t>(std::stol(tail.substr(0, dash)));
}

// Signal 0 delivers nothing and only tests whether the pid exists; EPERM means it exists but may
// not be signalled by this user. Files of this very process count as in use.
bool processRuns(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  // write() may take only part of the bytes, so the loop resumes at done; a signal that interrupts
  // it before anything was written (EINTR) just leads to another try.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

bool FileManager::exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::exists(path, ec);
}

bool FileManager::isDirectory(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

bool FileManager::createDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(path, ec);
  // The answer comes from the disk, so a folder that was there before counts as success and a
  // plain file in its place as failure.
  return isDirectory(path);
}

bool FileManager::remove(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::remove_all(path, ec);
  return !exists(path);
}

bool FileManager::move(const std::string& from, const std::string& to) {
  // Without the check for the source, a missing one would make rename() fail and the fallback
  // below would then delete the target for nothing.
  if (from.empty() || to.empty() || !exists(from)) return false;
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return true;
  // rename() cannot replace a folder that holds files, nor cross file systems.
  if (exists(to) && !remove(to)) return false;
  fs::rename(from, to, ec);
  if (!ec) return true;
  // Still failing with the target out of the way, typically across file systems: copy, and drop
  // the source only once the copy has succeeded.
  if (!copy(from, to)) return false;
  return remove(from);
}

bool FileManager::copy(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) return false;
  std::error_code ec;
  // A folder copied onto an existing folder merges into it: files of the same name are
  // overwritten, others stay.
  fs::copy(from, to,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  return !ec;
}

std::vector<std::string> FileManager::list(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<uint64_t> FileManager::fileSize(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

uint64_t FileManager::folderSize(const std::string& folder) {
  uint64_t total = 0;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  for (fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    // A separate error code, so that one file that vanishes or cannot be read is left out of the
    // total without ending the walk.
    std::error_code fileError;
    if (it->is_regular_file(fileError)) {
      auto size = it->file_size(fileError);
      if (!fileError) total += size;
    }
  }
  return total;
}

std::optional<WallTime> FileManager::modificationTime(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  auto since = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
  return WallTime(std::chrono::duration_cast<WallTime::duration>(since));
}

bool FileManager::setModificationTime(const std::string& path, WallTime time) {
  if (path.empty()) return false;
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;   // leave the access time alone
  times[1].tv_sec = static_cast<time_t>(ns / 1000000000);
  times[1].tv_nsec = static_cast<long>(ns % 1000000000);
  // Division truncates toward zero, but tv_nsec must lie in 0 to 999999999. Half a second before
  // the epoch gives 0 s and -500000000 ns, which becomes -1 s and 500000000 ns.
  if (times[1].tv_nsec < 0) {
    times[1].tv_nsec += 1000000000;
    times[1].tv_sec -= 1;
  }
  return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

std::optional<std::string> FileManager::readFile(const std::string& path) {
  if (path.empty() || isDirectory(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return bytes.str();
}

bool FileManager::writeFileAtomically(const std::string& path, const std::string& bytes) {
  if (path.empty()) return false;
  std::string folder = deletingLastComponent(path);
  if (!folder.empty() && !createDirectories(folder)) return false;
  std::string temp = temporarySibling(path);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // The bytes are flushed to disk before the rename; otherwise a crash could leave the new name on
  // incomplete contents.
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

std::vector<std::string> FileManager::removeLeftoverTemporaries(const std::string& folder) {
  std::vector<std::string> removed;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // The name first: it costs no look at the file, and few names are temporaries.
    const pid_t owner = temporaryOwner(it->path().filename().string());
    if (owner <= 0) continue;
    std::error_code fileError;   // an entry that went away must not end the walk
    if (!it->is_regular_file(fileError) || processRuns(owner)) continue;
    const std::string path = it->path().string();
    if (::unlink(path.c_str()) == 0) removed.push_back(path);
  }
  return removed;
}

bool FileManager::appendToFile(const std::string& path, const std::string& bytes) {
  if (path.empty()) return false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  return (::close(fd) == 0) && ok;
}

std::optional<uint64_t> FileManager::freeSpace(const std::string& path) {
  struct statvfs vfs {};
  if (path.empty() || ::statvfs(path.c_str(), &vfs) != 0) return std::nullopt;
  return static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

std::optional<uint64_t> FileManager::totalSpace(const std::string& path) {
  struct statvfs vfs {};
  if (path.empty() || ::statvfs(path.c_str(), &vfs) != 0) return std::nullopt;
  return static_cast<uint64_t>(vfs.f_blocks) * vfs.f_frsize;
}

std::string FileManager::join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (name.empty()) return folder;
  bool folderSlash = folder.back() == '/';
  bool nameSlash = name.front() == '/';
  // An absolute name is still placed below the folder: "a/" and "/b" give "a/b".
  if (folderSlash && nameSlash) return folder + name.substr(1);
  if (folderSlash || nameSlash) return folder + name;
  return folder + "/" + name;
}

std::string FileManager::lastComponent(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  if (trimmed == "/") return "/";
  size_t slash = trimmed.rfind('/');
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::string FileManager::deletingLastComponent(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  size_t slash = trimmed.rfind('/');
  // "a/b/" gives "a", "/a" gives "/", and a bare name gives an empty string, which
  // writeFileAtomically() takes as no folder to create.
  if (slash == std::string::npos) return "";
  if (slash == 0) return "/";
  return trimmed.substr(0, slash);
}

std::string FileManager::extension(const std::string& path) {
  std::string name = lastComponent(path);
  size_t dot = name.rfind('.');
  // A leading dot marks a hidden file, not an extension: ".profile" gives an empty string,
  // "a.tar.gz" gives "gz".
  if (dot == std::string::npos || dot == 0) return "";
  return name.substr(dot + 1);
}

}  // namespace kes
