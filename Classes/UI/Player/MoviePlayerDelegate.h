// Told by a play manager that its player has closed; mediaPlayed says whether
// the movie itself (not only an advert) was started.
#pragma once

class PlayManagerBase;

class MoviePlayerDelegate {
 public:
  virtual ~MoviePlayerDelegate() = default;
  virtual void didMoviePlayerExist(PlayManagerBase& manager, bool mediaPlayed) {}
};
