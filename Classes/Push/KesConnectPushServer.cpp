/*
 * Reads the device values once, at construction, and later joins them into query addresses under
 * one API root taken from the server settings at each call. The token is not among those values:
 * it has to be set on the object before either public call has an effect. Both calls end in one
 * shared send step.
 */
#include "Classes/Push/KesConnectPushServer.h"

#include <algorithm>

#include "Classes/Utility/KesServerSettings.h"
#include "Classes/Utility/AppInfomation.h"
#include "Classes/Utility/SystemProperties.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UrlEscape.h"
#include "Platform/Net/HttpRequest.h"

namespace {

std::string pushApiRoot() { return KesServerSettings::shared().baseAddress(KesServerSettings::Role::PushServer) + "/api"; }

std::string escaped(const std::string& value) { return kes::UrlEscape::escapeComponent(value); }

}  // namespace

KesConnectPushServer::KesConnectPushServer()
    : macaddress(SystemProperties::macAddress()),
      clientVer(AppInfomation::getAppVersion()),
      osType(kes::DeviceInfo::model()),
      sysVer(kes::DeviceInfo::systemVersion()),
      hardwareInfo(kes::DeviceInfo::machineName()) {
  // A machine name such as "iPad4,1" becomes "iPad4.1", so the registration carries no comma in
  // this value.
  std::replace(hardwareInfo.begin(), hardwareInfo.end(), ',', '.');
}

std::string KesConnectPushServer::tokenText(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string text = "<";
  // The bytes 0a ff 00 12 34 give "<0aff0012 34>": the space comes before byte 4, never first or
  // last. No bytes give "<>".
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0 && i % 4 == 0) text += ' ';
    // Without the cast, a byte from 0x80 up would be negative where char is signed, and so would
    // the index.
    const auto b = static_cast<unsigned char>(bytes[i]);
    text += digits[b >> 4];
    text += digits[b & 0xF];
  }
  return text + ">";
}

void KesConnectPushServer::sendDeviceTokenToServer() {
  if (deviceToken.empty()) return;
  send(pushApiRoot() + "/regist.php?deviceid=" + escaped(macaddress) + "&devicetoken=" + escaped(deviceToken) +
       "&os_type=" + escaped(osType) + "&sys_ver=" + escaped(sysVer) + "&hardware_info=" + escaped(hardwareInfo) +
       "&cli_ver=" + escaped(clientVer) + "&dev=1");
}

void KesConnectPushServer::SynchPushServer() {
  if (deviceToken.empty()) return;
  send(pushApiRoot() + "/reset_badge.php?devicetoken=" + escaped(deviceToken));
}

void KesConnectPushServer::send(const std::string& url) {
  // The root comes from settings, so an address of another scheme is logged and dropped here.
  if (!kes::HttpRequest::isWebAddress(url)) {
    kes::Log::line("push server address is not http or https: " + url);
    return;
  }
  kes::HttpRequest::make(url)->startAsynchronous();
}
