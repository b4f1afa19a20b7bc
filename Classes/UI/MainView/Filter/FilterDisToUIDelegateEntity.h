// What a filter-menu distributor hands its reload delegate: the reply model
// (none for a failed or cancelled request) and the channel it was asked for.
#pragma once

#include <memory>
#include <string>

#include "Classes/DataCenter/DisToUIDelegateEntity.h"

class KesFilterResponseDataEntity;

class FilterDisToUIDelegateEntity : public DisToUIDelegateEntity {
 public:
  std::shared_ptr<KesFilterResponseDataEntity> kesFilterResponseDataEntity;
  std::string channelKey;
};
