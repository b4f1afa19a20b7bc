// Writes zip archives of one entry (usage logs, crash reports) with minizip,
// no password; entry names are UTF-8 (flag bit 11). Never changes the
// process's working directory.
#pragma once

#include <string>

namespace kes {

class ZipWriter {
 public:
  static bool writeSingleEntry(const std::string& zipPath, const std::string& entryName,
                               const std::string& sourceFile);
  static bool writeSingleEntryFromBytes(const std::string& zipPath, const std::string& entryName,
                                        const std::string& bytes);
};

}  // namespace kes
