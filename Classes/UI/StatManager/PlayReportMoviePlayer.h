// What the play-quality reports read of the movie player: the server address
// of each event of its access log, oldest first. The player view hands its
// player to PlayReportManager through this, not retained.
#pragma once

#include <string>
#include <vector>

class PlayReportMoviePlayer {
 public:
  virtual ~PlayReportMoviePlayer() = default;
  virtual std::vector<std::string> accessLogServerAddresses() const = 0;
};
