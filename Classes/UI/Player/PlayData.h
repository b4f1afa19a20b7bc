// One item a play manager hands to the player view: type 0 a movie (its
// PlayMovieData), type 1 an advert (its PlayAdvtData).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/UI/Player/PlayAdvtData.h"
#include "Classes/UI/Player/PlayMovieData.h"

enum PlayDataType : int { PlayDataMovie = 0, PlayDataAdvt = 1 };

class PlayData {
 public:
  int type = PlayDataMovie;
  std::shared_ptr<void> data;   // the payload

  static std::shared_ptr<PlayData> playDataWithType(int type, std::shared_ptr<void> data);

  // The payload when it is a movie, else null.
  std::shared_ptr<PlayMovieData> playMovieData() const;
  // The payload when it is an advert, else null.
  std::shared_ptr<PlayAdvtData> playAdvtData() const;
  // The movie's address, else the advert's cached file; nullopt for neither.
  std::optional<std::string> srcDataURI() const;
};
