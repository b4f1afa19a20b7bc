// Asks the update server for a newer version (request type 27) and keeps the
// last answer. Both upgrade checkers own one and are its reload delegate.
#pragma once

#include <memory>

#include "Classes/DataCenter/DistributeBase.h"

class UpgradeEntity;

class UpgradeDistribute : public DistributeBase {
 public:
  static constexpr uint32_t kRequestType = 27;

  std::shared_ptr<UpgradeEntity> upgradeEntity;   // the last reply model; nullptr before one arrives

  void requestForUpgradeData();
  void RequestFinish(const ResponseEntity& response) override;

 protected:
  void requestSuccessOperation(const ResponseEntity& response) override;
};
