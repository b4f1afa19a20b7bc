/*
 * Builds the server address of a key once and answers from the map afterwards.
 */
#include "Classes/DataCenter/ServerConfig.h"

#include "Classes/Utility/KesServerSettings.h"

ServerConfig& ServerConfig::sharedInstance() {
  static ServerConfig* config = new ServerConfig();
  return *config;
}

std::string ServerConfig::getServerUrl(const std::string& key) {
  if (auto cached = serverDic.find(key); cached != serverDic.end()) return cached->second;
  std::string suffix;
  if (auto it = serverSuffixDic.find(key); it != serverSuffixDic.end()) suffix = it->second;
  // A key without a suffix gets the bare base address, and later base changes miss stored keys.
  std::string address = KesServerSettings::shared().baseAddress(KesServerSettings::Role::ServerTable) + suffix;
  serverDic[key] = address;
  return address;
}
