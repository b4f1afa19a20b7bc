/*
 * Asks for pages of a filtered channel list and keeps the replies by page number. Both request
 * methods end in makeRequestEntity(), which copies the filters into the request and attaches the
 * page number as its assistant object. requestSuccessOperation() reads that number back to file
 * the page in dataDic, and RequestFinish() passes the response on to the UI. The totals are read
 * from the held pages, so they are 0 until one is stored.
 */
#include "Classes/UI/MainView/Model/ListPageSportTypeDistribute.h"

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/DataCenterRequestEntity.h"
#include "Classes/DataCenter/KestrovaDataCenter.h"
#include "Classes/DataCenter/NetWorkServiceBase.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/UI/MainView/Model/ListPageSportTypeEntity.h"
#include "Classes/UI/MainView/Model/ResourceOpenRecorder.h"

namespace {

// These keys alone are sent. "type" is not among them: makeRequestEntity() reads it only to choose
// the timeout.
const char* const kQueryKeys[] = {"cate", "date", "order", "page", "pagesize", "videotype"};

// A value that gives no number counts as page 0, and its reply is then filed under key 0.
int pageNumberOf(const kes::Json& value) { return kes::JsonValue::asInt(value).value_or(0); }

}  // namespace

kes::Json ListPageSportTypeDistribute::objectForKey(const kes::Json& dictionary, const std::string& key) {
  const kes::Json* value = kes::JsonValue::find(dictionary, key);
  return value ? *value : kes::Json("");
}

std::shared_ptr<BaseRequestEntity> ListPageSportTypeDistribute::makeRequestEntity(int sourceType,
                                                                                  const kes::Json& paramDic) {
  // shared_from_this() needs a shared_ptr that already owns this object, so no request can be
  // built in the constructor or for a stack instance.
  auto request = createBaseRequestWithRequestType(kRequestType, sourceTypeFor(sourceType), shared_from_this());
  kes::Json& params = *request->requestParams;
  for (const char* key : kQueryKeys) params[key] = objectForKey(paramDic, key);
  request->timeoutSeconds = getTimerOutSeconds(kes::JsonValue::asText(objectForKey(paramDic, "type")).value_or(""));
  // Must stay a plain int: requestSuccessOperation() reads it with any_cast<int>, which gives null
  // for another type, and the page would not be stored.
  request->assistantObj = pageNumberOf(objectForKey(paramDic, "page"));
  return request;
}

std::optional<std::string> ListPageSportTypeDistribute::getListPageSportTypeDataByReqType(int sourceType,
                                                                                         const kes::Json& paramDic) {
  return askInfoWithRequestEntity(makeRequestEntity(sourceType, paramDic));
}

std::optional<std::string> ListPageSportTypeDistribute::getListPageSportTypeDataReqType(
    int sourceType, const std::string& cate, const std::string& date, const std::string& order,
    const std::string& page, const std::string& pagesize, const std::string& videotype) {
  kes::Json paramDic = {{"cate", cate},         {"date", date},          {"order", order},
                        {"page", page},         {"pagesize", pagesize},  {"videotype", videotype}};
  return getListPageSportTypeDataByReqType(sourceType, paramDic);
}

// The period goes under "date", the key the sport-type lists are filtered by.
void ListPageSportTypeDistribute::getListPageSportTypeData() {
  getListPageSportTypeDataReqType(3, "all", "total", "mo", "1", "15", "entertainments");
}

bool ListPageSportTypeDistribute::hasCaheReqType(int sourceType, const kes::Json& paramDic) {
  // The lookup uses the same builder as a real request, so both carry the same parameters; nothing
  // is sent here.
  auto record =
      KestrovaDataCenter::sharedInstance().getListPageSportTypeEntityBy(makeRequestEntity(sourceType, paramDic));
  return record && NetWorkServiceBase::sharedInstance()->isHaveCacheWithRequestEntity(*record);
}

// Any one held page carries the totals of the whole list.
int ListPageSportTypeDistribute::getItemSum() const {
  // The map is ordered, so with pages 2 and 5 held the total comes from page 2. A missing num also
  // gives 0.
  if (dataDic.empty() || !dataDic.begin()->second) return 0;
  return kes::JsonValue::clampToInt(dataDic.begin()->second->num.value_or(0));
}

int ListPageSportTypeDistribute::getPageSum() const {
  if (dataDic.empty() || !dataDic.begin()->second) return 0;
  return kes::JsonValue::clampToInt(dataDic.begin()->second->pagenum.value_or(0));
}

// The opening count is read, but every channel waits the same 10 s.
double ListPageSportTypeDistribute::getTimerOutSeconds(const std::string& channelKey) const {
  ResourceOpenRecorder::sharedInstance().getNavigationTime(channelKey);
  return 10.0;
}

void ListPageSportTypeDistribute::RequestFinish(const ResponseEntity& response) { sendInfoToUI(response); }

void ListPageSportTypeDistribute::requestSuccessOperation(const ResponseEntity& response) {
  if (response.requestType != static_cast<int>(kRequestType)) return;
  auto record = response.returnModel<ListPageSportTypeEntity>();
  const int* page = std::any_cast<int>(&response.assistantObj);
  // The key holds no filter: page 1 asked with other filters replaces the page 1 held, while old
  // higher pages stay until clearAllPageData().
  if (record && page) dataDic[*page] = std::move(record);
}
