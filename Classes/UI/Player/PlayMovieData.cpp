/*
 * Fills a movie record in one call and stores the arguments unchecked: an empty path or a negative
 * start passes through as given, so callers filter first.
 */
#include "Classes/UI/Player/PlayMovieData.h"

std::shared_ptr<PlayMovieData> PlayMovieData::playMovieDataWithSrcPath(const std::string& path, double beginTm,
                                                                       bool shouldReport, int movieSrcFormat,
                                                                       int movieSrcPos) {
  auto data = std::make_shared<PlayMovieData>();
  data->movieSrcPath = path;
  data->movieBeginTm = beginTm;
  data->shouldReport = shouldReport;
  data->movieSrcFormat = movieSrcFormat;
  data->movieSrcPos = movieSrcPos;
  return data;
}
