// The distributor of the hot keywords (request type 11), owned by the
// hot-keyword cloud. It keeps the words of the last successful reply. Every
// request carries a new "rand", so successive requests have addresses of
// their own. Main thread only. Make it with std::make_shared.
#pragma once

#include <memory>

#include "Classes/DataCenter/DistributeBase.h"

class TagCloudEntity;

class TagCloudDistribute : public DistributeBase {
 public:
  static constexpr uint32_t kRequestType = 11;

  ~TagCloudDistribute() override { releaseData(); }

  std::shared_ptr<TagCloudEntity> tagCloudEntity;

  void requestHotTips();
  void cancelHotTipsRequest() { cancelRequest(kRequestType); }
  void releaseData() { tagCloudEntity.reset(); }

  void RequestFinish(const ResponseEntity& response) override;

 protected:
  void requestSuccessOperation(const ResponseEntity& response) override;
};
