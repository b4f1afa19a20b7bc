// The MD5 of a file's bytes (ad materials are checked against it), read in
// pieces so large files never sit in memory whole.
#pragma once

#include <optional>
#include <string>

class FileMD5CheckSum {
 public:
  // 32 lowercase hexadecimal digits; nullopt when the file cannot be read.
  static std::optional<std::string> caculateMD5OfFile(const std::string& path);
};
