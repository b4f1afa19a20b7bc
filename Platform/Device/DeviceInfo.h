// Facts about this machine that the client reports to its servers. The
// network interface that stands for "en0" is the first non-loopback one
// unless setInterfaceName() (a setting) names another.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kes {

class DeviceInfo {
 public:
  static std::string model();           // e.g. "x86_64" machine type
  static std::string systemVersion();   // kernel release
  static std::string machineName();     // hardware name (the kernel's machine field)
  static std::string interfaceName();   // the "en0" stand-in
  static void setInterfaceName(const std::string& name);   // "" = first non-loopback
  // "%02X:%02X:%02X:%02X:%02X:%02X", nullopt when no such interface.
  static std::optional<std::string> macAddress();
  static std::optional<std::string> ipv4Address();
  static uint64_t physicalMemory();     // bytes
  static uint64_t freeMemory();         // bytes available
  static uint64_t residentSize();       // bytes of this process
};

}  // namespace kes
