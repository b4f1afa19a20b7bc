// The download information of one episode (the reply to its durl): the
// episode's name and size, and the addresses of its HLS playlist.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"

class DownloadInfoAttrEntity;

class DownloadInfoEntity : public EntityBase {
 public:
  std::shared_ptr<DownloadInfoAttrEntity> attr;   // from the dictionary under "attr"
  Json urls;                                      // the playlist addresses as received

  ~DownloadInfoEntity() override;

  void describe(PropertyVisitor& v) override;
  std::string description() const;

  std::shared_ptr<DownloadInfoAttrEntity> attrEntity() const;
  // The text elements of urls, in order; anything else is skipped.
  std::vector<std::string> urlList() const;
  // Bytes of attr.size; 0 when there is none.
  double sizeInBytes() const;
};
