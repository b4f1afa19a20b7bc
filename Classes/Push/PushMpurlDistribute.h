// Resolves an mpurl address into its play list (request type 25). The main
// screen (for a live card) and push handling each make one per resolution,
// are its reload delegate and read playlistEntity when told of type 25 with
// state 0. A reply without a model shows prompt 3 itself.
#pragma once

#include <memory>
#include <string>

#include "Classes/DataCenter/DistributeBase.h"

class PushMpurlEntity;
class PushPlayListItemEntity;

class PushMpurlDistribute : public DistributeBase {
 public:
  static constexpr int kRequestType = 25;

  std::shared_ptr<PushMpurlEntity> pushMpurlEntity;
  std::shared_ptr<PushPlayListItemEntity> playlistEntity;   // the first entry of the play list

  void requestForPushMpurlData(const std::string& address);
  void RequestFinish(const ResponseEntity& response) override;

 protected:
  void requestSuccessOperation(const ResponseEntity& response) override;
};
