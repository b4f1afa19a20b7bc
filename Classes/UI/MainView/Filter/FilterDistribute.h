// Asks for the filter menu of one channel (request type 12) and hands the
// reply to its reload delegate at once, on the thread the reply arrives on:
// inside the ask for an answer from the reply cache, on the main run loop
// for one from the network. A failed or cancelled request is handed over
// with no model; so is a cache-only ask that found nothing cached, marked as
// such (nothingCached), since that is the state of every first start.
//
// One distributor serves one request. Its maker keeps no reference to it:
// the request in flight holds it until the reply has been handed over.
// Make it with std::make_shared.
#pragma once

#include <memory>
#include <string>

#include "Classes/DataCenter/DistributeBase.h"

class KesFilterResponseDataEntity;

class FilterDistribute : public DistributeBase {
 public:
  static constexpr uint32_t kRequestType = 12;
  static constexpr float kCacheExpireInterval = 60000.0f;

  FilterDistribute();

  std::shared_ptr<KesFilterResponseDataEntity> kesFilterResponseDataEntity;   // the last reply model
  std::string channelKey;                                                     // the channel asked about

  void filterDistributeInitItem();
  // sourceType 1: reply cache only, whatever its age; 3: network.
  void requestFilterMenuWith(int sourceType);
  void RequestFinish(const ResponseEntity& response) override;
};
