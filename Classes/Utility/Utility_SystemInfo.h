// Device and system facts of the old code: the package's version entries, a
// platform number for the machine name, and the system version as numbers.
// The overloads taking a text work on the given machine name or version.
#pragma once

#include <string>

class Utility_SystemInfo {
 public:
  static std::string getVersion();         // "CFBundleShortVersionString", "1.0" when missing
  static std::string getBundleVersion();   // "CFBundleVersion", "1.0" when missing
  static int currentPlatformType();
  static int currentPlatformType(const std::string& machine);
  static std::string getResolution();
  static std::string getResolution(int platformType);
  static bool getIsRetina();   // worked out once for the process
  static int currentSystemType();
  static int currentSystemType(const std::string& version);
  static double currentIOSVersion();
  static double currentIOSVersion(const std::string& version);
  static int currentSystemTypeNum();
  static int currentSystemTypeNum(const std::string& version);
};
