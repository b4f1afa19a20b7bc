// Facts about the application: its version, its display name from the
// package's information dictionary (Resources/"Info.plist"), and the server
// address the player last played from.
#pragma once

#include <string>
#include <vector>

#include "Platform/Foundation/JsonValue.h"

class AppInfomation {
 public:
  // The client's channel code (the "jk" of requests and reports); text, so
  // its leading zero reaches the query.
  static constexpr const char* kChannelCode = "0573";

  static std::string getAppVersion();   // "1.2.2.2"
  // "CFBundleDisplayName" of the information dictionary; "" when absent.
  static std::string getAppName();
  // The server address of the player's last access-log event (the player's
  // access log, oldest event first); "null" when there is none.
  static std::string getPlayServerIP(const std::vector<std::string>& accessLogServerAddresses);

  // The package's information dictionary; an empty object when missing.
  static kes::Json infoDictionary();
};
