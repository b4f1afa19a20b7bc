/*
 * Sends the upgrade request through the base class, keeps the model from the reply, and passes the
 * response on to the UI when the request finishes.
 */
#include "Classes/UI/Setting/UpgradeDistribute.h"

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/UI/Setting/UpgradeEntity.h"

void UpgradeDistribute::requestForUpgradeData() {
  auto request = createBaseRequestWithRequestType(kRequestType, 3, shared_from_this());
  request->timeoutSeconds = 10;
  askInfoWithRequestEntity(request);
}

void UpgradeDistribute::RequestFinish(const ResponseEntity& response) { sendInfoToUI(response); }

void UpgradeDistribute::requestSuccessOperation(const ResponseEntity& response) {
  // A response without a model leaves the earlier one in place.
  if (auto model = response.returnModel<UpgradeEntity>()) upgradeEntity = model;
}
