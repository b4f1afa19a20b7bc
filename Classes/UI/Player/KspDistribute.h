// Resolves a task's ksp link into its play addresses (request type 26). A
// caller makes one per resolution, is its reload delegate and reads
// kspEntity when told of type 26 with state 0.
#pragma once

#include <memory>
#include <string>

#include "Classes/DataCenter/DistributeBase.h"

class KspEntity;

class KspDistribute : public DistributeBase {
 public:
  static constexpr int kRequestType = 26;

  std::shared_ptr<KspEntity> kspEntity;   // of the last successful reply; nullptr before

  void loadKspData(const std::string& link);
  void RequestFinish(const ResponseEntity& response) override;

 protected:
  void requestSuccessOperation(const ResponseEntity& response) override;
};
