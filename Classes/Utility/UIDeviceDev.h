// The device text "dev" that requests and reports send: the device model,
// the system version and the machine name joined by "_", with "," in the
// machine name written "." and no blank anywhere.
#pragma once

#include <string>

class UIDeviceDev {
 public:
  static std::string dev();   // of this machine
  static std::string dev(const std::string& model, const std::string& systemVersion, const std::string& machineName);
};
