/*
 * Forwards the address lookup to the platform's device information.
 */
#include "Classes/Utility/GetIPAddressInLAN.h"

#include "Platform/Device/DeviceInfo.h"

std::optional<std::string> GetIPAddressInLAN::localWiFiIPAddress() { return kes::DeviceInfo::ipv4Address(); }
