/*
 * Puts static helpers without shared state over the file manager, and goes to the system directly
 * for folder sizes, the permission test and file times. Moving a folder's content lists the
 * source, then copies and removes entry by entry, so a failure partway leaves some entries moved
 * and others not. Most failures come back as false, nullopt, 0 or "", but the move returns nothing
 * and only logs.
 */
#include "Classes/Utility/Utility_File.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/ZipWriter.h"

using kes::FileManager;

namespace {
// Size of the entry itself as lstat sees it (a link counts as the link).
uint64_t entrySize(const std::string& path, bool* isFolder) {
  struct stat st {};
  *isFolder = false;
  // An entry that cannot be examined, for instance one deleted since its folder was read, counts
  // as 0 and as no folder, so the walk does not enter it.
  if (::lstat(path.c_str(), &st) != 0) return 0;
  *isFolder = S_ISDIR(st.st_mode);
  return static_cast<uint64_t>(st.st_size);
}

// Lets unique_ptr close the folder on every way out. It does not call the deleter for a null
// pointer, so a failed opendir never reaches closedir.
struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// Sums everything below the folder, including the entry sizes of subfolders but not that of the
// folder itself. A 100-byte file beside a subfolder of entry size 4096 that holds a 50-byte file
// gives 4246. Links are not followed, so a link back to a parent cannot make the walk endless. One
// folder handle stays open per level of nesting.
uint64_t sizeBelow(const std::string& folder) {
  std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
  if (!dir) return 0;
  uint64_t total = 0;
  while (const dirent* entry = ::readdir(dir.get())) {
    // "." would make the walk enter the same folder forever, and ".." would lead it out to the
    // parent.
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    std::string child = folder + "/" + entry->d_name;
    bool isFolder = false;
    total += entrySize(child, &isFolder);
    if (isFolder) total += sizeBelow(child);
  }
  return total;
}

// Copies one entry, logs the outcome the way the move always has, and drops
// the source only when the copy worked.
void copyThenRemoveSource(const std::string& from, const std::string& to) {
  bool copied = FileManager::copy(from, to);
  kes::Log::format("copy file error,Detail:%s", copied ? "" : "the entry could not be copied");
  if (copied) FileManager::remove(from);
}
}  // namespace

bool Utility_File::fileExistsAtPath(const std::string& path) { return FileManager::exists(path); }

bool Utility_File::createDirectory(const std::string& path) {
  if (FileManager::isDirectory(path)) return true;
  return FileManager::createDirectories(path);
}

bool Utility_File::deleteFile(const std::string& path) {
  if (!FileManager::exists(path)) return true;
  return FileManager::remove(path);
}

std::string Utility_File::iOSDocumentDirectory() { return kes::AppFolders::documents(); }

std::string Utility_File::iOSCacheDirectory() { return kes::AppFolders::caches(); }

// Both permissions are needed: read to list the names, search to reach the entries behind them.
std::optional<std::vector<std::string>> Utility_File::getAllFilesAtPath(const std::string& folder) {
  // A folder we may not read lists as nothing; it is unreadable, not empty.
  if (!FileManager::isDirectory(folder) || ::access(folder.c_str(), R_OK | X_OK) != 0) return std::nullopt;
  std::vector<std::string> names = FileManager::list(folder);
  for (const auto& name : names) kes::Log::format("file Name : %s", name.c_str());
  return names;
}

void Utility_File::moveDirectoryContentFrom(const std::string& source, const std::string& desPath,
                                            bool ifOverWrite) {
  if (source.empty() || desPath.empty()) return;
  auto names = getAllFilesAtPath(source);
  // Runs before the list is checked, so the destination is created even when the source cannot be
  // read.
  if (!FileManager::exists(desPath)) createDirectory(desPath);
  if (!names) return;
  // Without ifOverWrite, an entry whose name is already taken stays in the source, which may
  // therefore not be empty afterwards.
  for (const auto& name : *names) {
    std::string from = FileManager::join(source, name);
    std::string to = FileManager::join(desPath, name);
    if (!FileManager::exists(to)) {
      copyThenRemoveSource(from, to);
    } else if (ifOverWrite) {
      FileManager::remove(to);
      copyThenRemoveSource(from, to);
    }
  }
}

std::optional<kes::WallTime> Utility_File::fileCreationDate(const std::string& path) {
  // Both times are asked for in one call; stx_mask then tells which of them the file system really
  // supplied.
  struct statx st {};
  if (path.empty() || ::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &st) != 0) {
    return std::nullopt;
  }
  // Not every file system records a birth time; the last change stands in.
  const statx_timestamp& stamp = (st.stx_mask & STATX_BTIME) ? st.stx_btime : st.stx_mtime;
  auto since = std::chrono::seconds(stamp.tv_sec) + std::chrono::nanoseconds(stamp.tv_nsec);
  return kes::WallTime(std::chrono::duration_cast<kes::WallTime::duration>(since));
}

std::optional<std::string> Utility_File::logFileToZip(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::string zipPath = path + ".zip";
  // Clears away an archive left by an earlier call. For "logs/run.log" the new one is
  // "logs/run.log.zip" with the entry "run.log".
  deleteFile(zipPath);
  // The entry is named directly, so the working directory (shared by every
  // thread) is never changed.
  if (!kes::ZipWriter::writeSingleEntry(zipPath, FileManager::lastComponent(path), path)) return std::nullopt;
  return zipPath;
}

uint64_t Utility_File::folderSizeWithPath(const std::string& folder) { return directorySizeAtPath(folder.c_str()); }

uint64_t Utility_File::directorySizeAtPath(const char* folder) {
  // Null has to be caught here, because sizeBelow() takes a std::string, which must not be built
  // from a null pointer.
  if (folder == nullptr || *folder == '\0') return 0;
  return sizeBelow(folder);
}

std::string Utility_File::readStringFromPath(const std::string& path) {
  // An unreadable file and an empty one both give "", so callers cannot tell them apart.
  return FileManager::readFile(path).value_or("");
}

std::string Utility_File::getFileNameFromPath(const std::string& path) { return FileManager::lastComponent(path); }

std::string Utility_File::getFileNameFromPathNoExtension(const std::string& path) {
  std::string name = FileManager::lastComponent(path);
  std::string extension = FileManager::extension(path);
  // Needed because the line below also takes off the dot: "run.log" keeps 7 - 3 - 1 = 3
  // characters, "run", but "README" would lose its last letter.
  if (extension.empty()) return name;
  return name.substr(0, name.size() - extension.size() - 1);
}

std::string Utility_File::getDirFromPath(const std::string& path) {
  std::string folder = FileManager::deletingLastComponent(path);
  if (folder.empty()) return "";
  // A non-empty result ends in "/", so a file name can be appended directly; the root "/" is not
  // doubled.
  if (folder.back() != '/') folder += "/";
  return folder;
}
