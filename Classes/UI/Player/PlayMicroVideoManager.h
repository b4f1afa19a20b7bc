// Plays one address picked at random from a list of stream addresses (push
// notices, live items, sport and entertainment clips). No advert, no saved
// position, no history.
#pragma once

#include <string>
#include <vector>

#include "Classes/UI/Player/PlayManagerBase.h"

class PlayMicroVideoManager : public PlayManagerBase {
 public:
  std::vector<std::string> urlArray;
  std::string mediaIdText;     // the media id given to the start
  std::string mediaName;

  bool startPlayMediaData(std::shared_ptr<MediaPageEntity> media,
                          std::shared_ptr<MediaPageTaskBaseInfoEntity> curTaskData) override;
  bool startPlayWithMediaId(const std::string& mediaId, const std::string& mediaName,
                            const std::vector<std::string>& urls) override;
  void playMovie() override;
  void playFinish() override;
  void savePlayPos(double seconds) override {}
  std::optional<std::string> mediaTaskHashId() override { return std::nullopt; }
  std::string mediaId() override { return mediaIdText; }
};
