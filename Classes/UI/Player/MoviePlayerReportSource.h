// Hands the play-quality reporter what it reads of the movie player: the
// server address of the stream, once known. Holds the player weakly.
#pragma once

#include <memory>

#include "Classes/UI/StatManager/PlayReportMoviePlayer.h"
#include "Platform/Media/MoviePlayer.h"

class MoviePlayerReportSource : public PlayReportMoviePlayer {
 public:
  explicit MoviePlayerReportSource(std::weak_ptr<kes::MoviePlayer> player) : player_(std::move(player)) {}
  std::vector<std::string> accessLogServerAddresses() const override {
    auto player = player_.lock();
    if (!player || player->accessLogServerAddress().empty()) return {};
    return {player->accessLogServerAddress()};
  }

 private:
  std::weak_ptr<kes::MoviePlayer> player_;
};
