#include "Classes/UI/MainView/Model/SelectivePageUnReadDistribute.h"

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageEntity.h"

void SelectivePageUnReadDistribute::checkSelectivePageUnRead(std::shared_ptr<SelectivePageEntity> previous,
                                                             std::weak_ptr<void> target, CallBackFunction function) {
  callBackTarget_ = std::move(target);
  callBackFunction_ = std::move(function);
  oldData = std::move(previous);
  auto request = createBaseRequestWithRequestType(kRequestType, 3, shared_from_this());
  request->timeoutSeconds = kTimeoutSeconds;
  askInfoWithRequestEntity(request);
}

int SelectivePageUnReadDistribute::checkDifferentOldData(const std::shared_ptr<SelectivePageEntity>& previous,
                                                         const std::shared_ptr<SelectivePageEntity>& fresh) const {
  if (!previous || !fresh) return 0;
  return fresh->checkDifferent(previous);
}

void SelectivePageUnReadDistribute::RequestFinish(const ResponseEntity& response) { sendInfoToUI(response); }

void SelectivePageUnReadDistribute::requestSuccessOperation(const ResponseEntity& response) {
  if (response.requestType != static_cast<int>(kRequestType)) return;
  auto fresh = response.returnModel<SelectivePageEntity>();
  if (!fresh) return;
  if (!isNeedUpdateUnRead) {
    clearData();
    return;
  }
  int count = checkDifferentOldData(oldData, fresh);
  auto keepAlive = shared_from_this();   // the callback usually drops its distributor
  auto target = callBackTarget_.lock();
  if (target && callBackFunction_) callBackFunction_(count);
}
