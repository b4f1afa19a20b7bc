// The task a play manager plays, and whether it plays from the local server
// (0: completely downloaded) or from its remote address (1).
#pragma once

#include <memory>

class MediaPageTaskBaseInfoEntity;

enum MovieTaskSrcType : int { MovieTaskLocal = 0, MovieTaskRemote = 1 };

class MovieTaskDataWrapper {
 public:
  std::shared_ptr<MediaPageTaskBaseInfoEntity> movieTaskEntity;
  int movieSrcType = MovieTaskRemote;

  static std::shared_ptr<MovieTaskDataWrapper> wrapperWithMovieTaskData(
      std::shared_ptr<MediaPageTaskBaseInfoEntity> task, int type) {
    auto wrapper = std::make_shared<MovieTaskDataWrapper>();
    wrapper->movieTaskEntity = std::move(task);
    wrapper->movieSrcType = type;
    return wrapper;
  }
};
