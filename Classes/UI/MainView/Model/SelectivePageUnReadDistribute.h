// The unread check of the highlights channel: asks the network for a fresh
// highlights page (request type 14, 15 s) and reports how many items of the
// page the screen held when the check started are no longer on it. The
// reply also refreshes the reply cache of the highlights page.
//
// The callback target is not retained: the count is delivered only while it
// is alive, and only for a successful reply with a record. A failed or
// cancelled check ends without a callback. The callback may drop this
// distributor; it stays alive until the callback has returned.
// Main thread only. Make it with std::make_shared.
#pragma once

#include <functional>
#include <memory>

#include "Classes/DataCenter/DistributeBase.h"

class SelectivePageEntity;

class SelectivePageUnReadDistribute : public DistributeBase {
 public:
  static constexpr uint32_t kRequestType = 14;
  static constexpr double kTimeoutSeconds = 15.0;
  using CallBackFunction = std::function<void(int unReadNum)>;

  std::shared_ptr<SelectivePageEntity> oldData;
  bool isNeedUpdateUnRead = false;

  void setIsNeedUpdateUnRead(bool needUpdate) { isNeedUpdateUnRead = needUpdate; }
  void checkSelectivePageUnRead(std::shared_ptr<SelectivePageEntity> previous, std::weak_ptr<void> target,
                                CallBackFunction function);
  // 0 when either record is missing.
  int checkDifferentOldData(const std::shared_ptr<SelectivePageEntity>& previous,
                            const std::shared_ptr<SelectivePageEntity>& fresh) const;
  void clearData() { oldData.reset(); }

  void RequestFinish(const ResponseEntity& response) override;

 protected:
  void requestSuccessOperation(const ResponseEntity& response) override;

 private:
  std::weak_ptr<void> callBackTarget_;
  CallBackFunction callBackFunction_;
};
