// What the episode chooser asks of its host: play an episode, or download
// one (with the button that was pressed, to mark it taken afterwards).
#pragma once

#include <memory>

class ChooseCollectButton;
class MediaPageTaskBaseInfoEntity;

class ChooseCollectViewDelegate {
 public:
  virtual ~ChooseCollectViewDelegate() = default;
  virtual void mediaTaskWatchClicked(const std::shared_ptr<MediaPageTaskBaseInfoEntity>& task) {}
  virtual void mediaTaskDownloadClicked(const std::shared_ptr<MediaPageTaskBaseInfoEntity>& task,
                                        const std::shared_ptr<ChooseCollectButton>& button) {}
};
