// The movie part of what a play manager hands to the player view: where to
// play from, where to start, whether play-quality reports go out, and the
// kind and place of the source.
#pragma once

#include <memory>
#include <string>

// movieSrcFormat
enum PlayMovieSrcFormat : int { PlayMovieOnDemand = 0, PlayMovieFromStreamList = 1 };
// movieSrcPos
enum PlayMovieSrcPos : int { PlayMovieLocalServer = 0, PlayMovieRemote = 1 };

class PlayMovieData {
 public:
  std::string movieSrcPath;
  double movieBeginTm = 0;
  bool shouldReport = false;
  int movieSrcFormat = PlayMovieOnDemand;
  int movieSrcPos = PlayMovieRemote;

  static std::shared_ptr<PlayMovieData> playMovieDataWithSrcPath(const std::string& path, double beginTm,
                                                                 bool shouldReport, int movieSrcFormat,
                                                                 int movieSrcPos);
};
