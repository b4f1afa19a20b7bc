// Device facts sent to the servers and written to the usage log: the MAC
// address of the "en0" interface, the screen resolution and memory figures.
// Memory figures in MB are bytes divided by 1048576 (whole MB: shifted by 20).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

class SystemProperties {
 public:
  // "%02X:%02X:%02X:%02X:%02X:%02X"; "" when there is no such interface.
  static std::string macAddress();
  // The screen's bounds width and height times its scale (the bounds are
  // the screen's own portrait ones, 768 x 1024).
  static std::pair<float, float> screenResolution();
  // "%.0f*%.0f" of the height, then the width.
  static std::string screenResolutionString();
  static std::string screenResolutionString(std::pair<float, float> resolution);

  static uint64_t systemWholeMemory();             // whole MB
  static double systemAvilableMemory();            // MB; 2147483647.0 when unreadable
  static double memoryUsedByCurrentProcess();      // MB; 2147483647.0 when unreadable
  static double getCurrentProcessFreeMemory();     // bytes; 0 when unreadable
};
