/*
 * Answers questions about playback addresses and passes the download questions on to one
 * registered local-play service. The service is held weakly, and each call locks it for its own
 * duration, so a service that is gone gives false, no address or 0 instead of a crash.
 */
#include "Classes/UI/Player/PlayerUtil.h"

#include "Classes/Download/DownloadManagerLocalPlay.h"
#include "Classes/Download/LocalHttpServer.h"
#include "Classes/Utility/GetIPAddressInLAN.h"
#include "Platform/Foundation/Date.h"

namespace {

// Allocated once and never freed, so it stays usable while other statics are destroyed at exit.
std::weak_ptr<DownloadManagerLocalPlay>& service() {
  static auto* shared = new std::weak_ptr<DownloadManagerLocalPlay>();
  return *shared;
}

// A missing hash id reaches the service as an empty string.
std::string hashOf(const std::optional<std::string>& hashId) { return hashId.value_or(""); }

}  // namespace

void PlayerUtil::setLocalPlayService(std::weak_ptr<DownloadManagerLocalPlay> localPlay) {
  service() = std::move(localPlay);
}

bool PlayerUtil::isLocalMovie(const std::string& address) {
  // The loopback form must carry the local server's current port, while the Wi-Fi form below is
  // matched without looking at a port.
  if (address.starts_with("http://127.0.0.1:" + std::to_string(LocalHttpServer::port()))) return true;
  const auto wifi = GetIPAddressInLAN::localWiFiIPAddress();
  return wifi && !wifi->empty() && address.starts_with("http://" + *wifi);
}

std::string PlayerUtil::getCurrentTime() { return kes::DateFormatter::format(kes::Date::now()); }

std::optional<std::string> PlayerUtil::getPlayServerIP(const kes::MoviePlayer* player) {
  if (!player) return std::nullopt;
  std::string address = player->accessLogServerAddress();
  // An empty access-log address is reported as no address, so callers test one condition only.
  if (address.empty()) return std::nullopt;
  return address;
}

bool PlayerUtil::startLocalHttpServer(const std::optional<std::string>& hashId) {
  auto local = service().lock();
  return local && local->startLocalServer(hashOf(hashId));
}

bool PlayerUtil::stopLocalHttpServer(const std::optional<std::string>& hashId) {
  auto local = service().lock();
  return local && local->stopLocalServer(hashOf(hashId));
}

bool PlayerUtil::isMediaDownLoadCompleted(const std::optional<std::string>& hashId) {
  auto local = service().lock();
  return local && local->isDownLoadComplate(hashOf(hashId));
}

std::optional<std::string> PlayerUtil::getLoacalMediaAddr(const std::optional<std::string>& hashId) {
  auto local = service().lock();
  return local ? local->getLocalMediaURL(hashOf(hashId)) : std::nullopt;
}

double PlayerUtil::getEnabledLocalDuration(const std::optional<std::string>& hashId) {
  auto local = service().lock();
  return local ? local->getEnabledLocalDuration(hashOf(hashId)) : 0.0;
}
