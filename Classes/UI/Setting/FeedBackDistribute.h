// Sends one feedback submission (request type 29) for the feedback page,
// its reload delegate; every outcome goes to the page, and there is no
// reply model to keep.
#pragma once

#include <optional>
#include <string>

#include "Classes/DataCenter/DistributeBase.h"

class FeedBackDistribute : public DistributeBase {
 public:
  static constexpr uint32_t kRequestType = 29;

  // key: the problem text; con: the contact text; type: the contact's kind
  // (both empty without a contact). The request's id, nothing when it was
  // not sent.
  std::optional<std::string> requestFeedBackResultWithKey(const std::string& key, const std::string& con,
                                                          const std::string& type);
  void RequestFinish(const ResponseEntity& response) override;
};
