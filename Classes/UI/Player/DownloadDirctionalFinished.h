// What a play manager hears from its AdvtManager: the delivery to choose an
// advert from, or nullptr when there is nothing to show.
#pragma once

#include <memory>

class ADPublishEntity;

class DownloadDirctionalFinished {
 public:
  virtual ~DownloadDirctionalFinished() = default;
  virtual void didDownloadDirctionalFinished(std::shared_ptr<ADPublishEntity> entity) {}
};
