// What a filter-menu distributor hands its reload delegate: the reply model
// (none for a failed or cancelled request) and the channel it was asked for.
// A cache-only ask that found nothing cached (every first start) is told
// apart from a failure: it is no fault, only a menu still to come.
#pragma once

#include <memory>
#include <string>

#include "Classes/DataCenter/DisToUIDelegateEntity.h"

class KesFilterResponseDataEntity;

class FilterDisToUIDelegateEntity : public DisToUIDelegateEntity {
 public:
  std::shared_ptr<KesFilterResponseDataEntity> kesFilterResponseDataEntity;
  std::string channelKey;
  bool nothingCached = false;
};
