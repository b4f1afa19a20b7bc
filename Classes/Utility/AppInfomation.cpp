/*
 * Answers a fixed version, a display name read afresh from the property list on each call, and the
 * newest address in a list the caller passes. Missing data comes back as an empty object or text,
 * except for the server address, whose fallback is the literal text "null".
 */
#include "Classes/Utility/AppInfomation.h"

#include <cstdlib>

#include "Platform/Device/DeviceInfo.h"
#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/PropertyList.h"

namespace {
constexpr const char* kAppVersion = "1.2.2.2";
// Players of older systems kept no access log worth reading.
constexpr double kFirstSystemWithAccessLog = 4.29;
}  // namespace

std::string AppInfomation::getAppVersion() { return kAppVersion; }

kes::Json AppInfomation::infoDictionary() {
  auto info = kes::PropertyList::read(kes::FileManager::join(kes::AppFolders::resources(), "Info.plist"));
  if (!info || !info->is_object()) return kes::Json::object();
  return *info;
}

std::string AppInfomation::getAppName() {
  kes::Json info = infoDictionary();
  kes::Log::line(info.dump());
  return kes::JsonValue::text(info, "CFBundleDisplayName");
}

std::string AppInfomation::getPlayServerIP(const std::vector<std::string>& accessLogServerAddresses) {
  // strtod stops at the second dot, so "5.1.1" reads as 5.1; text without a leading number reads
  // as 0 and so ends in "null".
  double systemVersion = std::strtod(kes::DeviceInfo::systemVersion().c_str(), nullptr);
  if (systemVersion <= kFirstSystemWithAccessLog || accessLogServerAddresses.empty()) return "null";
  return accessLogServerAddresses.back();
}
