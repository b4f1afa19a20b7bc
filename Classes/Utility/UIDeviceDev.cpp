/*
 * Joins three facts from DeviceInfo, replacing commas in the machine name only but blanks in the
 * whole text: "iPod touch", "5.1" and "iPod4,1" give "iPod_touch_5.1_iPod4.1".
 */
#include "Classes/Utility/UIDeviceDev.h"

#include <algorithm>

#include "Platform/Device/DeviceInfo.h"

std::string UIDeviceDev::dev() {
  return dev(kes::DeviceInfo::model(), kes::DeviceInfo::systemVersion(), kes::DeviceInfo::machineName());
}

std::string UIDeviceDev::dev(const std::string& model, const std::string& systemVersion,
                             const std::string& machineName) {
  std::string machine = machineName;
  std::replace(machine.begin(), machine.end(), ',', '.');
  std::string text = model + "_" + systemVersion + "_" + machine;
  std::replace(text.begin(), text.end(), ' ', '_');
  return text;
}
