// Asks the push server what a push message stands for (request type 24,
// network, 10 s) and keeps the answer; its reload delegate (the notice
// handler) hears of the outcome on the main loop.
#pragma once

#include <memory>
#include <string>

#include "Classes/DataCenter/DistributeBase.h"
#include "Classes/Push/PushDataEntity.h"

class PushDistribute : public DistributeBase {
 public:
  static constexpr uint32_t kPushDataType = 24;
  static constexpr double kTimeoutSeconds = 10.0;

  std::shared_ptr<PushDataEntity> pushDataEntity;

  // Nothing for an empty id.
  void requestForPushData(const std::string& msgID);
  void RequestFinish(const ResponseEntity& response) override;

 protected:
  void requestSuccessOperation(const ResponseEntity& response) override;
};
