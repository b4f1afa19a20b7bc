/*
 * Answers questions about the app and device versions and the screen. The device questions come in
 * pairs: the form without arguments reads the fact from DeviceInfo or the platform type and hands
 * it to the form that does the mapping, which therefore works for any value. The screen answers
 * form a chain, from model name to platform type to resolution text to the retina flag, so a
 * change in the type table reaches all of them.
 */
#include "Classes/Utility/Utility_SystemInfo.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "Classes/Utility/AppInfomation.h"
#include "Platform/Device/DeviceInfo.h"

namespace {
// "5.1.1" gives "5", "1", "1", and a dot at the end adds an empty last part. The empty text gives
// no parts at all, so callers check before using parts[0].
std::vector<std::string> versionComponents(const std::string& version) {
  std::vector<std::string> parts;
  if (version.empty()) return parts;
  size_t start = 0;
  for (;;) {
    size_t dot = version.find('.', start);
    parts.push_back(version.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

std::string infoEntryOr(const char* key, const char* fallback) {
  // An entry that is present but empty gets the fallback too.
  std::string value = kes::JsonValue::text(AppInfomation::infoDictionary(), key);
  return value.empty() ? fallback : value;
}
}  // namespace

std::string Utility_SystemInfo::getVersion() { return infoEntryOr("CFBundleShortVersionString", "1.0"); }

std::string Utility_SystemInfo::getBundleVersion() { return infoEntryOr("CFBundleVersion", "1.0"); }

int Utility_SystemInfo::currentPlatformType() { return currentPlatformType(kes::DeviceInfo::model()); }

int Utility_SystemInfo::currentPlatformType(const std::string& machine) {
  static const std::map<std::string, int> kTypes = {
      {"iPhone1,1", 0}, {"iPhone1,2", 1}, {"iPhone2,1", 2}, {"iPod1,1", 3},  {"iPod2,1", 4}, {"iPhone3,1", 6},
      {"iPhone3,3", 6}, {"iPhone4,1", 7}, {"iPod4,1", 8},   {"iPad1,1", 9},  {"iPad2,1", 10}, {"iPad3,1", 11}};
  auto found = kTypes.find(machine);
  // A model not in the table is treated as type 2, the same as "iPhone2,1".
  return found == kTypes.end() ? 2 : found->second;
}

std::string Utility_SystemInfo::getResolution() { return getResolution(currentPlatformType()); }

std::string Utility_SystemInfo::getResolution(int platformType) {
  switch (platformType) {
    case 6:
    case 7:
    case 8: return "960x640";
    case 9:
    case 10: return "1024x768";
    case 11: return "2048x1536";
    // Covers types 0 to 4 and, through type 2, every model the table does not know.
    default: return "480x320";
  }
}

bool Utility_SystemInfo::getIsRetina() {
  // Worked out on the first call and kept, as the device model does not change while the program
  // runs.
  static const bool retina = getResolution() != "480x320";
  return retina;
}

int Utility_SystemInfo::currentSystemType() { return currentSystemType(kes::DeviceInfo::systemVersion()); }

int Utility_SystemInfo::currentSystemType(const std::string& version) {
  auto parts = versionComponents(version);
  // Compares the whole first part: "5.1" gives 5, while "3.2", "6.0" and an empty version all give
  // 3.
  if (!parts.empty() && (parts[0] == "4" || parts[0] == "5")) return std::atoi(parts[0].c_str());
  return 3;
}

double Utility_SystemInfo::currentIOSVersion() { return currentIOSVersion(kes::DeviceInfo::systemVersion()); }

double Utility_SystemInfo::currentIOSVersion(const std::string& version) {
  double sum = 0;
  auto parts = versionComponents(version);
  // Each part weighs a tenth of the one before: "5.1.1" gives 5 + 0.1 + 0.01, about 5.11. The sum
  // is floating point, so compare it with < or >= rather than for equality.
  for (size_t i = 0; i < parts.size(); ++i) sum += std::atoi(parts[i].c_str()) * std::pow(0.1, static_cast<double>(i));
  return sum;
}

int Utility_SystemInfo::currentSystemTypeNum() { return currentSystemTypeNum(kes::DeviceInfo::systemVersion()); }

int Utility_SystemInfo::currentSystemTypeNum(const std::string& version) {
  auto parts = versionComponents(version);
  // All three parts are required: "5.1.1" gives 511, but "5.1" gives 0.
  if (parts.size() < 3) return 0;
  return std::atoi(parts[0].c_str()) * 100 + std::atoi(parts[1].c_str()) * 10 + std::atoi(parts[2].c_str());
}
