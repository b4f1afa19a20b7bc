// The distributor of the hot-apps page: request type 28 from the network only.
// Main thread only. Make it with std::make_shared.
#pragma once

#include <memory>

#include "Classes/DataCenter/DistributeBase.h"

class PopAppEntity;

class PopAppDistribute : public DistributeBase {
 public:
  static constexpr uint32_t kRequestType = 28;

  std::shared_ptr<PopAppEntity> popAppEntity;

  bool requestForPopAppData();
  void cancelaPopAppDataRequest() { cancelRequest(kRequestType); }
  void releaseData() { popAppEntity.reset(); }
  void RequestFinish(const ResponseEntity& response) override { sendInfoToUI(response); }

 protected:
  void requestSuccessOperation(const ResponseEntity& response) override;
};
