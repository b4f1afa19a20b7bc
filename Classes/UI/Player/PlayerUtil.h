// Class helpers of the player view and the play managers: the local-address
// test, the report time, the server address of a player, and the
// download-manager questions of local play, which go to the local-play
// service the download manager registers (without one a task counts as not
// downloaded and no server starts). Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Media/MoviePlayer.h"

class DownloadManagerLocalPlay;

class PlayerUtil {
 public:
  static bool isLocalMovie(const std::string& address);
  static std::string getCurrentTime();   // "yyyy-MM-dd HH:mm:ss", local time
  static std::optional<std::string> getPlayServerIP(const kes::MoviePlayer* player);

  static bool startLocalHttpServer(const std::optional<std::string>& hashId);
  static bool stopLocalHttpServer(const std::optional<std::string>& hashId);
  static bool isMediaDownLoadCompleted(const std::optional<std::string>& hashId);
  static std::optional<std::string> getLoacalMediaAddr(const std::optional<std::string>& hashId);
  static double getEnabledLocalDuration(const std::optional<std::string>& hashId);

  static void setLocalPlayService(std::weak_ptr<DownloadManagerLocalPlay> service);
};
