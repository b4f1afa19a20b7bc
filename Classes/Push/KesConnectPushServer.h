// The device's identity as the push server knows it, and the two calls to
// it: the registration of the device token and the badge reset. Both go
// straight through the HTTP client (no queue, no retry, answer unread); each
// value is escaped on its own. Nothing is sent while the token is unknown.
// Main thread.
#pragma once

#include <string>

class KesConnectPushServer {
 public:
  KesConnectPushServer();

  std::string macaddress;
  std::string clientVer;
  std::string osType;
  std::string sysVer;
  std::string hardwareInfo;
  std::string deviceToken;   // text form; empty until the platform delivers it

  // "<xxxxxxxx xxxxxxxx ...>": lower-case hexadecimal, four bytes a group.
  static std::string tokenText(const std::string& bytes);

  void sendDeviceTokenToServer();
  void SynchPushServer();

 private:
  static void send(const std::string& url);
};
