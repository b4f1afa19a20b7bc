/*
 * Turns the readings of DeviceInfo and Screen into the figures and texts that are reported. A
 * memory reading of 0 bytes is taken as a failure: the free and used figures in MB replace it with
 * kUnreadable, while the one in bytes logs it and passes the 0 on.
 */
#include "Classes/Utility/SystemProperties.h"

#include <cstdio>

#include "Platform/Device/DeviceInfo.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UIKit/Screen.h"

namespace {
constexpr double kUnreadable = 2147483647.0;
constexpr double kBytesPerMB = 1048576.0;
}  // namespace

std::string SystemProperties::macAddress() { return kes::DeviceInfo::macAddress().value_or(""); }

std::pair<float, float> SystemProperties::screenResolution() {
  const kes::Screen& screen = kes::Screen::mainScreen();
  kes::Rect bounds = screen.bounds();
  // Bounds of 768 x 1024 at scale 2 give 1536 x 2048.
  return {static_cast<float>(bounds.width() * screen.scale()), static_cast<float>(bounds.height() * screen.scale())};
}

std::string SystemProperties::screenResolutionString() { return screenResolutionString(screenResolution()); }

std::string SystemProperties::screenResolutionString(std::pair<float, float> resolution) {
  char text[64];
  // The pair holds the width first but the text starts with the height: (1536, 2048) becomes
  // "2048*1536".
  std::snprintf(text, sizeof text, "%.0f*%.0f", static_cast<double>(resolution.second),
                static_cast<double>(resolution.first));
  return text;
}

// The shift drops any part of a MB: one byte short of 1536 MB gives 1535.
uint64_t SystemProperties::systemWholeMemory() { return kes::DeviceInfo::physicalMemory() >> 20; }

double SystemProperties::systemAvilableMemory() {
  uint64_t bytes = kes::DeviceInfo::freeMemory();
  return bytes == 0 ? kUnreadable : static_cast<double>(bytes) / kBytesPerMB;
}

double SystemProperties::memoryUsedByCurrentProcess() {
  uint64_t bytes = kes::DeviceInfo::residentSize();
  return bytes == 0 ? kUnreadable : static_cast<double>(bytes) / kBytesPerMB;
}

double SystemProperties::getCurrentProcessFreeMemory() {
  uint64_t bytes = kes::DeviceInfo::freeMemory();
  if (bytes == 0) kes::Log::line("Failed to fetch vm statistics");
  return static_cast<double>(bytes);
}
