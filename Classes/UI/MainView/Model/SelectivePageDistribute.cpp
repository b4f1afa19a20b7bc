#include "Classes/UI/MainView/Model/SelectivePageDistribute.h"

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/DataCenterRequestEntity.h"
#include "Classes/DataCenter/KestrovaDataCenter.h"
#include "Classes/DataCenter/NetWorkServiceBase.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/UI/MainView/Model/ResourceOpenRecorder.h"
#include "Classes/UI/MainView/Model/SelectivePageChannelEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageChannelObj.h"
#include "Classes/UI/MainView/Model/SelectivePageEntity.h"

std::shared_ptr<BaseRequestEntity> SelectivePageDistribute::makeRequest(int sourceType) {
  auto request = createBaseRequestWithRequestType(kRequestType, sourceTypeFor(sourceType), shared_from_this());
  request->timeoutSeconds = getTimerOutSeconds("selective");
  return request;
}

void SelectivePageDistribute::loadSelectivePageData(int sourceType) { askInfoWithRequestEntity(makeRequest(sourceType)); }

void SelectivePageDistribute::loadSelectivePageCacheData() { loadSelectivePageData(1); }

bool SelectivePageDistribute::hasCache() {
  auto record = KestrovaDataCenter::sharedInstance().getSelectivePageEntityBy(makeRequest(3));
  return record && NetWorkServiceBase::sharedInstance()->isHaveCacheWithRequestEntity(*record);
}

std::shared_ptr<SelectivePageEntity> SelectivePageDistribute::getCurrentSelectiveChannelData() const {
  return spreadArray.empty() ? nullptr : spreadArray.front();
}

int SelectivePageDistribute::getPageSum() const {
  auto record = getCurrentSelectiveChannelData();
  return record ? static_cast<int>(record->dataLists.size()) : 0;
}

std::optional<std::vector<std::string>> SelectivePageDistribute::getTitleList() const {
  auto record = getCurrentSelectiveChannelData();
  if (!record) return std::nullopt;
  std::vector<std::string> titles;
  for (size_t i = 0; i < record->dataLists.size(); ++i) {
    auto section = record->channelObjAt(i);
    auto page = section ? section->getChannelEntity() : nullptr;
    titles.push_back(page ? page->pageTitle : "");
  }
  return titles;
}

// The opening count is read, but every channel waits the same 10 s.
double SelectivePageDistribute::getTimerOutSeconds(const std::string& channelKey) const {
  ResourceOpenRecorder::sharedInstance().getNavigationTime(channelKey);
  return 10.0;
}

void SelectivePageDistribute::RequestFinish(const ResponseEntity& response) { sendInfoToUI(response); }

void SelectivePageDistribute::requestSuccessOperation(const ResponseEntity& response) {
  if (response.requestType != static_cast<int>(kRequestType)) return;
  spreadArray.clear();
  if (auto record = response.returnModel<SelectivePageEntity>()) spreadArray.push_back(std::move(record));
}
