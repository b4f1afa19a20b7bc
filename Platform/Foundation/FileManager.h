// File-system operations the program needs, with errors as return values
// (never exceptions). Paths are UTF-8 text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Clock.h"

namespace kes {

class FileManager {
 public:
  static bool exists(const std::string& path);
  static bool isDirectory(const std::string& path);
  static bool createDirectories(const std::string& path);   // with parents; true if it exists after
  static bool remove(const std::string& path);              // file or whole folder; true if gone after
  static bool move(const std::string& from, const std::string& to);   // replaces the target
  static bool copy(const std::string& from, const std::string& to);
  static std::vector<std::string> list(const std::string& folder);    // names, sorted
  static std::optional<uint64_t> fileSize(const std::string& path);
  static uint64_t folderSize(const std::string& folder);               // all files below
  static std::optional<WallTime> modificationTime(const std::string& path);
  static bool setModificationTime(const std::string& path, WallTime time);

  static std::optional<std::string> readFile(const std::string& path);
  // Writes through a temporary file beside the target and renames it.
  static bool writeFileAtomically(const std::string& path, const std::string& bytes);
  // Removes, below folder, the temporary files atomic writes leave when the
  // process is killed before the rename ("<name>.tmp-<pid>-<n>"), except
  // those of a process still running. The paths removed.
  static std::vector<std::string> removeLeftoverTemporaries(const std::string& folder);
  static bool appendToFile(const std::string& path, const std::string& bytes);

  // Bytes free for an unprivileged user, and the file system's total size.
  static std::optional<uint64_t> freeSpace(const std::string& path);
  static std::optional<uint64_t> totalSpace(const std::string& path);

  static std::string join(const std::string& folder, const std::string& name);
  static std::string lastComponent(const std::string& path);
  static std::string deletingLastComponent(const std::string& path);
  static std::string extension(const std::string& path);   // without the dot
};

}  // namespace kes
