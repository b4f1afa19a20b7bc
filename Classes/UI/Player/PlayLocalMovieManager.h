// Plays one downloaded task from the local HTTP server (the download page).
// Its position is kept, the play history is left as it is.
#pragma once

#include "Classes/UI/Player/PlayManagerBase.h"

class PlayLocalMovieManager : public PlayManagerBase {
 public:
  bool startPlayMediaData(std::shared_ptr<MediaPageEntity> media,
                          std::shared_ptr<MediaPageTaskBaseInfoEntity> curTaskData) override;
  void playMovie() override;
  void savePlayPos(double seconds) override;
};
