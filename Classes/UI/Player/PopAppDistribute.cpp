/*
 * Sends the hot-apps request and keeps the resulting model in popAppEntity, where the page reads
 * it in ReloadDataWithType.
 */
#include "Classes/UI/Player/PopAppDistribute.h"

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/UI/Player/PopAppEntity.h"

// The return value is true regardless of how the request ends.
bool PopAppDistribute::requestForPopAppData() {
  auto request = createBaseRequestWithRequestType(kRequestType, 3, shared_from_this());
  askInfoWithRequestEntity(request);
  return true;
}

void PopAppDistribute::requestSuccessOperation(const ResponseEntity& response) {
  popAppEntity = response.returnModel<PopAppEntity>();
}
