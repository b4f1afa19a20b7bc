// Fetches the play list behind an mpurl address (request type 25: the address
// itself, network, 10 s) and keeps its first entry. A reply without a model
// shows prompt 3 before its reload delegate hears of it.
#pragma once

#include <memory>
#include <string>

#include "Classes/DataCenter/DistributeBase.h"
#include "Classes/UI/Player/PushMpurlEntity.h"
#include "Classes/UI/Player/PushPlayListItemEntity.h"

class PushMpurlDistribute : public DistributeBase {
 public:
  static constexpr uint32_t kPlayListType = 25;
  static constexpr double kTimeoutSeconds = 10.0;

  std::shared_ptr<PushMpurlEntity> pushMpurlEntity;
  std::shared_ptr<PushPlayListItemEntity> playlistEntity;   // the first entry, or none

  void requestForPushMpurlData(const std::string& address);
  void RequestFinish(const ResponseEntity& response) override;

 protected:
  void requestSuccessOperation(const ResponseEntity& response) override;
};
