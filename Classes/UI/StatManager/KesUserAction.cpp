/*
 * Joins device, network, screen and version values into one comma-separated line and buffers it in
 * the usage log. bootStartUpdate drives it: bootstrapLine gathers the values and keeps no state,
 * and the KestrovaStatManager singleton holds the text until its next flush. The fields carry no
 * names, so their order alone tells them apart.
 */
#include "Classes/UI/StatManager/KesUserAction.h"

#include <cstdio>

#include "Classes/UI/StatManager/KestrovaStatManager.h"
#include "Classes/Utility/AppInfomation.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Classes/Utility/UIDeviceDev.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/Foundation/Date.h"
#include "Platform/UIKit/Screen.h"

double KesUserAction::elapsedField(double seconds) { return seconds < 0 ? seconds : seconds * 1000.0; }

std::string KesUserAction::bootstrapLine() const {
  kes::WallTime start = kes::Date::now();
  long long secondsNow = static_cast<long long>(kes::Date::secondsSince1970(start));
  std::string ip = kes::DeviceInfo::ipv4Address().value_or("");
  // Covers the time since start was taken, which is mostly the address lookup; 0.25 s goes out as
  // 250.000000.
  double took = kes::Date::intervalBetween(kes::Date::now(), start);

  const kes::Screen& screen = kes::Screen::mainScreen();
  auto bounds = screen.bounds();
  // Points times scale gives pixels, and height is printed first: 1024 wide by 768 high at scale 2
  // becomes 1536*2048.
  int height = static_cast<int>(bounds.size.height * screen.scale());
  int width = static_cast<int>(bounds.size.width * screen.scale());
  int memoryMB = static_cast<int>(kes::DeviceInfo::physicalMemory() / 1048576);

  char numbers[160];
  std::snprintf(numbers, sizeof(numbers), "%d,%d,%f,%d,%d*%d,%d,%d,%d,", CurrentNetType::netType(), 1,
                elapsedField(took), 1, height, width, memoryMB, 0, 0);
  return "bootstrap," + std::to_string(secondsNow) + "," + ip + "," + UIDeviceDev::dev() + "," +
         kes::DeviceInfo::macAddress().value_or("") + "," + AppInfomation::getAppVersion() + "," + numbers + "0";
}

void KesUserAction::bootStartUpdate() {
  KestrovaStatManager::sharedKestrovaStatManager()->insertKestrovaStatWithString(bootstrapLine());
}
