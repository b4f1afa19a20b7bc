// Small file operations over the Foundation file manager: existence, folder
// creation and deletion, moving a folder's content, sizes, names, and zipping
// a log file for upload. Every operation may be called from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Clock.h"

class Utility_File {
 public:
  static bool fileExistsAtPath(const std::string& path);
  // true at once for an existing folder; else creates it with its parents.
  static bool createDirectory(const std::string& path);
  // true when nothing is left at the path (a missing path counts as deleted).
  static bool deleteFile(const std::string& path);

  static std::string iOSDocumentDirectory();
  static std::string iOSCacheDirectory();

  // Entry names of the folder, nullopt when it cannot be read.
  static std::optional<std::vector<std::string>> getAllFilesAtPath(const std::string& folder);
  // Moves every entry of the source into the destination; an entry already at
  // the destination is replaced only when ifOverWrite is true.
  static void moveDirectoryContentFrom(const std::string& source, const std::string& desPath, bool ifOverWrite);
  static std::optional<kes::WallTime> fileCreationDate(const std::string& path);
  // Writes "<path>.zip" holding the file as its one entry; nullopt on failure.
  static std::optional<std::string> logFileToZip(const std::string& path);

  static uint64_t folderSizeWithPath(const std::string& folder);
  static uint64_t directorySizeAtPath(const char* folder);
  static std::string readStringFromPath(const std::string& path);
  static std::string getFileNameFromPath(const std::string& path);
  static std::string getFileNameFromPathNoExtension(const std::string& path);
  static std::string getDirFromPath(const std::string& path);
};
