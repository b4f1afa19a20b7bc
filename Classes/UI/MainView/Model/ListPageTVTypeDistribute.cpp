/*
 * Asks for pages of a filtered TV-type list and keeps both the pages and a note of which requests
 * were answered. makeRequestEntity() attaches [page, channel key] to the request, and
 * requestSuccessOperation() takes it apart again. The page number files the record in dataDic, the
 * channel key goes into the record's mtype, and the whole pair becomes a mark in bufferDic.
 * clearAllPageData() empties only dataDic, so a page can still be marked when its record is gone.
 */
#include "Classes/UI/MainView/Model/ListPageTVTypeDistribute.h"

#include <algorithm>

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/DataCenterRequestEntity.h"
#include "Classes/DataCenter/KestrovaDataCenter.h"
#include "Classes/DataCenter/NetWorkServiceBase.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/UI/MainView/Model/ListPageTVTypeEntity.h"
#include "Classes/UI/MainView/Model/ResourceOpenRecorder.h"

namespace {

// "type" is sent to the server here and also serves as the channel key in the assistant object.
const char* const kQueryKeys[] = {"region", "cate", "rdate", "karma", "udate", "order", "page", "pagesize", "type"};

int pageNumberOf(const kes::Json& value) { return kes::JsonValue::asInt(value).value_or(0); }

// The marks are keyed by the whole assistant object, [page, channel key].
bool marksPage(const kes::Json& assistant, int page) {
  // The channel is not compared, so [2, "tv"] and [2, "movie"] both mark page 2. The checks before
  // assistant[0] keep an odd key from being indexed.
  return assistant.is_array() && !assistant.empty() && pageNumberOf(assistant[0]) == page;
}

}  // namespace

kes::Json ListPageTVTypeDistribute::objectForKey(const kes::Json& dictionary, const std::string& key) {
  const kes::Json* value = kes::JsonValue::find(dictionary, key);
  return value ? *value : kes::Json("");
}

std::shared_ptr<BaseRequestEntity> ListPageTVTypeDistribute::makeRequestEntity(int sourceType, const kes::Json& paramDic) {
  auto request = createBaseRequestWithRequestType(kRequestType, sourceTypeFor(sourceType), shared_from_this());
  kes::Json& params = *request->requestParams;
  for (const char* key : kQueryKeys) params[key] = objectForKey(paramDic, key);
  kes::Json channel = objectForKey(paramDic, "type");
  request->timeoutSeconds = getTimerOutSeconds(kes::JsonValue::asText(channel).value_or(""));
  // Stored as kes::Json because requestSuccessOperation() casts to exactly that type. The page is
  // turned into a number first, so marks compare by number and not by text.
  request->assistantObj = kes::Json::array({pageNumberOf(objectForKey(paramDic, "page")), channel});
  return request;
}

std::optional<std::string> ListPageTVTypeDistribute::getListPageTVTypeDataByReqType(int sourceType,
                                                                                   const kes::Json& paramDic) {
  return askInfoWithRequestEntity(makeRequestEntity(sourceType, paramDic));
}

// All nine filters are strings, so the compiler cannot notice two swapped arguments; keep to the
// order region, cate, rdate, karma, udate, order, page, pagesize, type.
std::optional<std::string> ListPageTVTypeDistribute::getListPageTVTypeDataByReqType(
    int sourceType, const std::string& regin, const std::string& cate, const std::string& rdate,
    const std::string& karma, const std::string& udata, const std::string& order, const std::string& page,
    const std::string& pageSize, const std::string& type) {
  kes::Json paramDic = {{"region", regin}, {"cate", cate},         {"rdate", rdate},
                        {"karma", karma},  {"udate", udata},       {"order", order},
                        {"page", page},    {"pagesize", pageSize}, {"type", type}};
  return getListPageTVTypeDataByReqType(sourceType, paramDic);
}

void ListPageTVTypeDistribute::getListPageTVTypeData() {
  getListPageTVTypeDataByReqType(3, "all", "all", "all", "all", "all", "all", "1", "15", "tv");
}

bool ListPageTVTypeDistribute::hasCaheReqType(int sourceType, const kes::Json& paramDic) {
  // Builds the request without sending it, so the cache is searched with the parameters a real
  // request would carry.
  auto record = KestrovaDataCenter::sharedInstance().getListPageTVTypEntityBy(makeRequestEntity(sourceType, paramDic));
  return record && NetWorkServiceBase::sharedInstance()->isHaveCacheWithRequestEntity(*record);
}

// Any one held page carries the totals of the whole list.
int ListPageTVTypeDistribute::getItemSum() const {
  // Reads the lowest page number held; an empty map, a null record or a missing num gives 0.
  if (dataDic.empty() || !dataDic.begin()->second) return 0;
  return kes::JsonValue::clampToInt(dataDic.begin()->second->num.value_or(0));
}

int ListPageTVTypeDistribute::getPageSum() const {
  if (dataDic.empty() || !dataDic.begin()->second) return 0;
  return kes::JsonValue::clampToInt(dataDic.begin()->second->pagenum.value_or(0));
}

bool ListPageTVTypeDistribute::isHavePageBufMark(int page) const {
  return std::any_of(bufferDic.begin(), bufferDic.end(), [page](const auto& mark) { return marksPage(mark.first, page); });
}

void ListPageTVTypeDistribute::clearDataDic(int page) {
  dataDic.erase(page);
  // A page can have one mark per channel, so all keys are scanned instead of erasing a single one.
  // Clearing a page that was never held changes nothing.
  std::erase_if(bufferDic, [page](const auto& mark) { return marksPage(mark.first, page); });
  std::erase(bufferMarkArray, page);
}

// The opening count is read, but every channel waits the same 10 s.
double ListPageTVTypeDistribute::getTimerOutSeconds(const std::string& channelKey) const {
  ResourceOpenRecorder::sharedInstance().getNavigationTime(channelKey);
  return 10.0;
}

void ListPageTVTypeDistribute::RequestFinish(const ResponseEntity& response) { sendInfoToUI(response); }

void ListPageTVTypeDistribute::requestSuccessOperation(const ResponseEntity& response) {
  if (response.requestType != static_cast<int>(kRequestType)) return;
  auto record = response.returnModel<ListPageTVTypeEntity>();
  const auto* assistant = std::any_cast<kes::Json>(&response.assistantObj);
  // Without a record or a non-empty [page, channel key] array nothing is stored or marked, and the
  // element reads below rely on this check.
  if (!record || !assistant || !assistant->is_array() || assistant->empty()) return;
  if (assistant->size() > 1 && (*assistant)[1].is_string()) record->mtype = (*assistant)[1].get<std::string>();
  // Records are keyed by page alone but marks by page and channel. Page 1 of "tv" followed by page
  // 1 of "movie" leaves one record, the "movie" one, and two marks.
  dataDic[pageNumberOf((*assistant)[0])] = record;
  bufferDic[*assistant] = 1;
}
