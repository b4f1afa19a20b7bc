/*
 * Loads a title's stills batch by batch and remembers where each batch stands. A load marks its
 * batch as loading, cancels the older requests and sends one that carries the batch number; the
 * reply brings that number back, so it is filed under the right batch whatever was asked for
 * since. Loaded records and the other states sit in two maps, and the loaded map is looked at
 * first.
 */
#include "Classes/UI/MediaPage/StagePhotoDistribute.h"

#include <any>

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/UI/MediaPage/MeidaPageDistribute.h"
#include "Classes/UI/MediaPage/StagePhotoEntity.h"

StagePhotoDistribute::~StagePhotoDistribute() { statgePhotoEntity.reset(); }

bool StagePhotoDistribute::loadStagePhotosMeida(const std::string& mediaId, int batch, int pageSize, int sourceType) {
  if (!MeidaPageDistribute::isPageRequestValid(mediaId, batch, pageSize)) return false;
  if (getState(batch) != kNotLoaded) return false;
  markState(batch, kLoading);
  cancelAllRequest();
  lastRequestBatchNum = batch;
  auto request = createBaseRequestWithRequestType(kStagePhotosType, sourceTypeFor(sourceType), shared_from_this());
  kes::Json& params = *request->requestParams;
  params["id"] = mediaId;
  params["page"] = std::to_string(batch);
  params["pagesize"] = std::to_string(pageSize);
  // The batch travels as an int, the exact type batchOf casts to; another integer type would not
  // be recognised there.
  request->assistantObj = batch;
  askInfoWithRequestEntity(request);
  return true;
}

std::vector<std::shared_ptr<StagePhotoContentEntity>> StagePhotoDistribute::getBatchData(int batch) const {
  auto found = loaded_.find(batch);
  if (found == loaded_.end() || !found->second) return {};
  return found->second->contentArray;
}

int StagePhotoDistribute::getState(int batch) const {
  if (loaded_.count(batch)) return kLoaded;
  auto found = states_.find(batch);
  return found == states_.end() ? kNotLoaded : found->second;
}

// A loaded batch cannot be moved back: with batch 2 loaded, a late failure for batch 2 changes
// nothing.
bool StagePhotoDistribute::markState(int batch, int state) {
  if (loaded_.count(batch)) return false;
  states_[batch] = state;
  return true;
}

int StagePhotoDistribute::getImageSum() const {
  return statgePhotoEntity ? static_cast<int>(statgePhotoEntity->num.value_or(0)) : 0;
}

int StagePhotoDistribute::batchOf(const ResponseEntity& response) {
  const int* batch = std::any_cast<int>(&response.assistantObj);
  return batch ? *batch : 0;
}

// The state is put back before the UI is told, so a screen that asks for the same batch again from
// its callback is not refused as still loading.
void StagePhotoDistribute::RequestFinish(const ResponseEntity& response) {
  if (response.requestType == static_cast<int>(kStagePhotosType) && response.requestState != 0)
    markState(batchOf(response), kNotLoaded);
  sendInfoToUI(response);
}

void StagePhotoDistribute::requestSuccessOperation(const ResponseEntity& response) {
  if (response.requestType != static_cast<int>(kStagePhotosType)) return;
  const int batch = batchOf(response);
  auto record = response.returnModel<StagePhotoEntity>();
  if (!record) {
    markState(batch, kNotLoaded);
    return;
  }
  loaded_[batch] = record;
  // Loaded is read from loaded_, so the old loading entry is dropped.
  states_.erase(batch);
  statgePhotoEntity = record;
}
