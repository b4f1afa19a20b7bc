// One material of an ad delivery's material list: the file the player shows
// and what the cache checks it against. Plain values; absent ones stay empty/0.
#pragma once

#include <cstdint>
#include <string>

class ADMaterialEntity {
 public:
  std::string adID;
  std::string downloadUrl;
  double playTime = 0.0;   // seconds
  int64_t size = 0;        // file length as the server gave it
  std::string checkSum;    // MD5, 32 lower-case hexadecimal digits
  double adWidth = 0.0;
  double adHeight = 0.0;
};
