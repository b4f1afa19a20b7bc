// The IPv4 address of the "en0" interface (on Linux the first non-loopback
// interface unless a setting names one), for the player's local-address test.
#pragma once

#include <optional>
#include <string>

class GetIPAddressInLAN {
 public:
  // Dotted decimal; nullopt when there is no such interface.
  static std::optional<std::string> localWiFiIPAddress();
};
