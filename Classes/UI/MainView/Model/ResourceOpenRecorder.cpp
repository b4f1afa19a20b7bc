/*
 * Keeps one process-wide count of openings per channel key.
 */
#include "Classes/UI/MainView/Model/ResourceOpenRecorder.h"

#include "Platform/Foundation/Log.h"

ResourceOpenRecorder& ResourceOpenRecorder::sharedInstance() {
  // Never deleted, so the reference stays valid even while the process shuts down.
  static ResourceOpenRecorder* shared = new ResourceOpenRecorder();
  return *shared;
}

void ResourceOpenRecorder::makeNavigationTime(const std::string& channelKey) {
  // A new key starts at 0, so the first opening logs 1.
  int count = ++isFirstTimerNavigation[channelKey];
  kes::Log::format("~~~~~%d~~~~", count);
}

int ResourceOpenRecorder::getNavigationTime(const std::string& channelKey) const {
  // find() adds no entry for an unknown key, as [] would.
  auto it = isFirstTimerNavigation.find(channelKey);
  return it == isFirstTimerNavigation.end() ? 0 : it->second;
}
