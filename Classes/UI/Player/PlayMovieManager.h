// Plays a film: a title with exactly one task, from the local server when
// the task is completely downloaded, else from its remote address.
#pragma once

#include "Classes/UI/Player/PlayManagerBase.h"

class PlayMovieManager : public PlayManagerBase {
 public:
  bool startPlayMediaData(std::shared_ptr<MediaPageEntity> media,
                          std::shared_ptr<MediaPageTaskBaseInfoEntity> curTaskData) override;
  void playMovie() override;
};
