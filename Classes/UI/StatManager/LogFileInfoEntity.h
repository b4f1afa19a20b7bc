// One file of the usage-log folder considered by an upload pass.
#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/Clock.h"

class LogFileInfoEntity {
 public:
  std::string fileName;
  std::string dateString;                 // "yyyyMMdd" taken from the name
  std::optional<kes::WallTime> daydate;   // that date at 00:00 local time; none when unreadable
  bool isOldLog = false;
  bool isZipFile = false;
  std::string filePath;
};
