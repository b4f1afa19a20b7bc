/*
 * Turns a request object into a finished record and runs it. getDataByRequestEntity picks a
 * builder by request type; the builder may write extra parameters into the request, then goes
 * through one of three local helpers: one for fixed addresses, one for addresses taken from a
 * reply, one for uploads. Those helpers construct the record and pass it to
 * askInfoWithRequestEntity, which finds the service by class name and chooses between reply cache
 * and network. Parameters have to be written before the record is constructed, because the record
 * is made from the request as it stands at that moment.
 */
#include "Classes/DataCenter/KestrovaDataCenter.h"

#include <cctype>

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/DataCenterRequestEntity.h"
#include "Classes/DataCenter/DataCenterUploadRequestEntity.h"
#include "Classes/Utility/KesServerSettings.h"
#include "Classes/DataCenter/NetWorkServiceBase.h"
#include "Classes/Utility/AppInfomation.h"
#include "Classes/Utility/SystemProperties.h"
#include "Classes/Utility/Utility_UrlString.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Net/HttpRequest.h"

namespace {

using Role = KesServerSettings::Role;
using RequestID = KestrovaDataCenter::RequestID;

// Plain concatenation with no separator added, so the path has to bring its own leading slash, as
// the paths in this file do.
std::string serverAddress(Role role, const char* path) { return KesServerSettings::shared().baseAddress(role) + path; }

// Gives the request an empty object when it has no parameters, so a builder can write keys at
// once. The reference points into the caller's own request: keys set or erased through it stay
// changed there after the call. The request itself must not be null.
kes::Json& paramsOf(BaseRequestEntity& request) {
  if (!request.requestParams) request.requestParams = std::make_shared<kes::Json>(kes::Json::object());
  return *request.requestParams;
}

bool isWebAddress(const std::string& address) { return kes::HttpRequest::isWebAddress(address); }

// An address that an earlier reply gave: only http and https are fetched. An
// empty address goes on and is not sent (the service gives the id "").
bool acceptsAddressFromReply(const BaseRequestEntity& request) {
  if (request.requestUrl.empty() || isWebAddress(request.requestUrl)) return true;
  kes::Log::format("Request type %u refused: its address is not http or https", request.requestType);
  return false;
}

RequestID send(const DataCenterRequestEntity& record) { return KestrovaDataCenter::sharedInstance().askInfoWithRequestEntity(record); }

// The common builder: a record of the request with its classes and, when
// given, its address.
RequestID build(const KestrovaDataCenter::RequestPtr& request, const char* returnClass, const char* serviceClass,
                const std::string& address = "") {
  if (!request) return std::nullopt;
  // The record is a separate object: classes and address are set on it, and the caller's request
  // keeps its own address.
  DataCenterRequestEntity record(*request);
  record.returnClass = returnClass;
  record.serviceClass = serviceClass;
  // An empty address means "keep the one the request brought", which is how buildFromReplyAddress
  // passes its address through. A given address replaces whatever the request held.
  if (!address.empty()) record.requestUrl = address;
  return send(record);
}

RequestID buildFromReplyAddress(const KestrovaDataCenter::RequestPtr& request, const char* returnClass,
                                const char* serviceClass) {
  // The null test has to stand first, since the address check dereferences the request. A refused
  // address ends here, before a record exists.
  if (!request || !acceptsAddressFromReply(*request)) return std::nullopt;
  return build(request, returnClass, serviceClass);
}

// Types 21 to 23 carry the caller's upload file; a missing request is sent
// without parameters.
RequestID buildUpload(const KestrovaDataCenter::RequestPtr& request, const char* uploadType, const std::string& address) {
  // Read only when the request is null; it then stands in as the source of the record, with an
  // empty parameter object.
  auto blank = std::make_shared<BaseRequestEntity>();
  if (!request) blank->requestParams = std::make_shared<kes::Json>(kes::Json::object());
  const BaseRequestEntity& source = request ? *request : *blank;
  // The type is written only into a real request and only when one is given; type 23 passes
  // nullptr and leaves "type" as the caller set it.
  if (request && uploadType) paramsOf(*request)["type"] = uploadType;
  // Must be the upload class: send takes it by reference to its base, so the network service can
  // still find the upload file with a dynamic_cast. A plain record would go out without the file.
  DataCenterUploadRequestEntity record(source);
  record.serviceClass = "StatService";
  record.requestUrl = address;
  return send(record);
}

void setAppVersion(kes::Json& params) { params["ver"] = AppInfomation::getAppVersion(); }

}  // namespace

KestrovaDataCenter& KestrovaDataCenter::sharedInstance() {
  // Created on first use and never deleted, so it stays valid while other statics are destroyed at
  // exit. Initialization of a local static is thread-safe, which matters because a worker thread
  // may be the first to enter.
  static KestrovaDataCenter* center = new KestrovaDataCenter();
  return *center;
}

std::string KestrovaDataCenter::frontEndWithPort() {
  std::string base = KesServerSettings::shared().baseAddress(Role::JsonFrontEnd);
  const std::string http = "http://";
  if (base.size() < http.size() || base.compare(0, http.size(), http) != 0) return base;
  size_t hostEnd = base.find('/', http.size());
  std::string authority = base.substr(http.size(), hostEnd == std::string::npos ? std::string::npos : hostEnd - http.size());
  bool bracketed = !authority.empty() && authority.front() == '[';
  // An IPv6 literal has colons of its own, so in "[::1]" only a colon right after the closing
  // bracket counts as a port. Searching for any colon would take "[::1]" for an address with a
  // port.
  bool hasPort = bracketed ? authority.find("]:") != std::string::npos : authority.find(':') != std::string::npos;
  if (hasPort) return base;
  return http + authority + ":80" + (hostEnd == std::string::npos ? "" : base.substr(hostEnd));
}

RequestID KestrovaDataCenter::getDataByRequestEntity(const RequestPtr& request) {
  // A null request counts as type 0, which has no case and so ends in the default branch: logged,
  // nothing sent. The builders may therefore be reached from here only with a request.
  uint32_t type = request ? request->requestType : 0;
  switch (type) {
    case 5: return getMediaDetailInfo(request);
    case 6: return getMediaComments(request);
    case 7: return getMediaStagePhotos(request);
    case 8: return getDownloadInf(request);
    case 9: return getSearchResultByRequestEntity(request);
    case 10: return getSearchTipsByRequestEntity(request);
    case 11: return getHotTipsByRequestEntity(request);
    case 12: return getFilterInfo(request);
    case 14: return getSelectivePageDataBy(request);
    case 15: return getListPageTVTypeDataBy(request);
    case 16: return getListPageSportTypeDataBy(request);
    case 17: return getAdVersionMap(request);
    case 18: return getAdRedirectConfig(request);
    case 19: return getAdMaterialLists(request);
    case 20: return getAdDiliverStratagy(request);
    case 21: return uploadStatFile(request);
    case 22: return uploadCrashLogFile(request);
    case 23: return getIsUploadStatFile(request);
    case 24: return getPushDataByRequestEntity(request);
    case 25: return getPushMpurlDataByRequestEntity(request);
    case 26: return getKspDataByRequestEntity(request);
    case 27: return getUpgradeDataByRequestEntity(request);
    case 28: return getPopAppDataByRequestEntity(request);
    case 29: return getFeedBackRequestEntity(request);
    case 30: return getInfoReportRequestEntity(request);
    default:
      kes::Log::format("The specified request type %u does not exist", type);
      return std::nullopt;
  }
}

// Decides where the answer comes from. Source type 1 reads the cache whatever the age of the
// entry; 2 reads it only while the entry is fresh and otherwise goes to the network; other values
// go to the network.
RequestID KestrovaDataCenter::askInfoWithRequestEntity(const DataCenterRequestEntity& record) {
  auto service = NetWorkServiceBase::serviceWithClassName(record.serviceClass);
  // The service is tested first because an unknown class name gives a null pointer. Freshness is
  // worked out for every source type, as the log line below prints it too.
  bool fresh = service && service->isHaveEffectCacheWithRequestEntity(record);
  kes::Log::format("%d", fresh ? 1 : 0);
  if (!service) return std::nullopt;
  if (record.requestSourceType == 1 || (record.requestSourceType == 2 && fresh)) {
    // The cached answer goes to the delegate through the service, so there is no id to return or
    // to cancel by.
    service->getInfoEntityFormLocalWithRequest(record);
    return std::nullopt;
  }
  // For an empty address the base service returns "", so the optional then holds a value that is
  // an empty string. Callers that need a usable id must check for both.
  return service->getInfoEntityFromNetWithRequest(record);
}

RequestID KestrovaDataCenter::getMediaDetailInfo(const RequestPtr& request) {
  return build(request, "MediaPageEntity", "NetWorkServiceBase", serverAddress(Role::JsonFrontEnd, "/media/"));
}

RequestID KestrovaDataCenter::getMediaComments(const RequestPtr& request) {
  if (!request) return std::nullopt;
  // Set before build, which constructs the record from the request; set later, it would miss the
  // record.
  paramsOf(*request)["votetype"] = "mediawonder";
  return build(request, "CommentEntity", "NetWorkServiceBase", serverAddress(Role::JsonFrontEnd, "/vote/"));
}

RequestID KestrovaDataCenter::getMediaStagePhotos(const RequestPtr& request) {
  if (!request) return std::nullopt;
  paramsOf(*request)["pictype"] = "still";
  return build(request, "StagePhotoEntity", "NetWorkServiceBase", serverAddress(Role::JsonFrontEnd, "/picture/"));
}

// Supplies no address of its own: the one in the request is used once it has passed the http/https
// check.
RequestID KestrovaDataCenter::getDownloadInf(const RequestPtr& request) {
  return buildFromReplyAddress(request, "DownloadInfoEntity", "DownloadInfoService");
}

// This builder and the two for search tips and hot tips add the same two parameters, "cli" and
// "ver", overwriting values the caller may have set. They differ in path and in the model class of
// the reply.
RequestID KestrovaDataCenter::getSearchResultByRequestEntity(const RequestPtr& request) {
  if (!request) return std::nullopt;
  paramsOf(*request)["cli"] = "ipad";
  setAppVersion(paramsOf(*request));
  return build(request, "SearchResultsEntity", "NetWorkServiceBase", serverAddress(Role::JsonFrontEnd, "/search/"));
}

RequestID KestrovaDataCenter::getSearchTipsByRequestEntity(const RequestPtr& request) {
  if (!request) return std::nullopt;
  paramsOf(*request)["cli"] = "ipad";
  setAppVersion(paramsOf(*request));
  return build(request, "SearchKeyWordEntity", "NetWorkServiceBase", serverAddress(Role::JsonFrontEnd, "/search/tip/"));
}

RequestID KestrovaDataCenter::getHotTipsByRequestEntity(const RequestPtr& request) {
  if (!request) return std::nullopt;
  paramsOf(*request)["cli"] = "ipad";
  setAppVersion(paramsOf(*request));
  return build(request, "TagCloudEntity", "NetWorkServiceBase", serverAddress(Role::JsonFrontEnd, "/tagcloud/"));
}

RequestID KestrovaDataCenter::getFilterInfo(const RequestPtr& request) {
  if (!request) return std::nullopt;
  kes::Json& params = paramsOf(*request);
  // The contains test comes first because indexing a missing key would add it to the parameters.
  // The text "(null)" matches neither name below, so a request without a type takes "/list/tags".
  std::string type = params.contains("type") ? Utility_UrlString::textOfValue(params["type"]) : "(null)";
  kes::Log::format("%s", type.c_str());
  const char* path = "/list/tags";
  if (type == "sport" || type == "entertainments") {
    // These two types use another path and another parameter name: {"type": "sport"} becomes
    // {"videotype": "sport"} and goes to "/video/tags". The value has to be copied before the old
    // key is erased.
    params["videotype"] = params["type"];
    params.erase("type");
    path = "/video/tags";
  }
  return build(request, "KesFilterResponseDataEntity", "NetWorkServiceBase", frontEndWithPort() + path);
}

// Completes the record without sending it, so a cache probe and a real request can work from the
// same address and parameters. Both keys are written into the caller's request, replacing earlier
// values.
std::shared_ptr<DataCenterRequestEntity> KestrovaDataCenter::getSelectivePageEntityBy(const RequestPtr& request) {
  if (!request) return nullptr;
  kes::Json& params = paramsOf(*request);
  params["src"] = "wonder";
  params["type"] = "all";
  auto record = std::make_shared<DataCenterRequestEntity>(*request);
  record->returnClass = "SelectivePageEntity";
  record->serviceClass = "SelectivePageServer";
  record->requestUrl = serverAddress(Role::JsonFrontEnd, "/");
  return record;
}

// Adds no parameters: the caller's own ones go out unchanged, and only classes and address are
// filled in.
std::shared_ptr<DataCenterRequestEntity> KestrovaDataCenter::getListPageTVTypEntityBy(const RequestPtr& request) {
  if (!request) return nullptr;
  auto record = std::make_shared<DataCenterRequestEntity>(*request);
  record->returnClass = "ListPageTVTypeEntity";
  record->serviceClass = "NetWorkServiceBase";
  record->requestUrl = serverAddress(Role::JsonFrontEnd, "/list/");
  return record;
}

std::shared_ptr<DataCenterRequestEntity> KestrovaDataCenter::getListPageSportTypeEntityBy(const RequestPtr& request) {
  if (!request) return nullptr;
  auto record = std::make_shared<DataCenterRequestEntity>(*request);
  record->returnClass = "ListPageSportTypeEntity";
  record->serviceClass = "NetWorkServiceBase";
  record->requestUrl = serverAddress(Role::JsonFrontEnd, "/video/");
  return record;
}

// Sends exactly the record that the entity builder returns, so a change there reaches both the
// sending and the cache probe. A null request gives a null record and nothing is sent.
RequestID KestrovaDataCenter::getSelectivePageDataBy(const RequestPtr& request) {
  auto record = getSelectivePageEntityBy(request);
  return record ? askInfoWithRequestEntity(*record) : std::nullopt;
}

RequestID KestrovaDataCenter::getListPageTVTypeDataBy(const RequestPtr& request) {
  auto record = getListPageTVTypEntityBy(request);
  return record ? askInfoWithRequestEntity(*record) : std::nullopt;
}

RequestID KestrovaDataCenter::getListPageSportTypeDataBy(const RequestPtr& request) {
  auto record = getListPageSportTypeEntityBy(request);
  return record ? askInfoWithRequestEntity(*record) : std::nullopt;
}

RequestID KestrovaDataCenter::getAdVersionMap(const RequestPtr& request) {
  return build(request, "ADVersionMapEntity", "ADNetWorkService", serverAddress(Role::AdServer, "/control/ipad-ad-map.json"));
}

RequestID KestrovaDataCenter::getAdRedirectConfig(const RequestPtr& request) {
  return buildFromReplyAddress(request, "ADRedirectConfigEntity", "ADNetWorkService");
}

RequestID KestrovaDataCenter::getAdMaterialLists(const RequestPtr& request) {
  if (!request) return std::nullopt;
  // Erasing a key that is absent does nothing, so the caller need not have set "cli".
  paramsOf(*request).erase("cli");
  return buildFromReplyAddress(request, "ADMaterialListsEntity", "ADNetWorkService");
}

// Fills the parameters first and checks the address last, so a refused request has still had its
// parameters changed.
RequestID KestrovaDataCenter::getAdDiliverStratagy(const RequestPtr& request) {
  if (!request) return std::nullopt;
  kes::Json& params = paramsOf(*request);
  std::string mac = SystemProperties::macAddress();
  params["uid"] = "";
  params["mac"] = mac;
  setAppVersion(params);
  // The address text written twice in a row: "ab" would give "abab".
  params["fck"] = mac + mac;
  params["refer"] = "";
  params["client"] = "ipad";
  params["ext"] = Utility_UrlString::tesvarExtString();
  params.erase("cli");
  return buildFromReplyAddress(request, "ADPublishEntity", "ADNetWorkService");
}

// Shares its address with the crash-log upload; the server can tell them apart by the "type"
// parameter, "ub" here and "crash" there.
RequestID KestrovaDataCenter::uploadStatFile(const RequestPtr& request) {
  return buildUpload(request, "ub", serverAddress(Role::LogUploadServer, "/app/index.php"));
}

RequestID KestrovaDataCenter::uploadCrashLogFile(const RequestPtr& request) {
  return buildUpload(request, "crash", serverAddress(Role::LogUploadServer, "/app/index.php"));
}

RequestID KestrovaDataCenter::getIsUploadStatFile(const RequestPtr& request) {
  return buildUpload(request, nullptr, serverAddress(Role::UpdateServer, "/app/config/"));
}

RequestID KestrovaDataCenter::getPushDataByRequestEntity(const RequestPtr& request) {
  return build(request, "PushDataEntity", "PushService", serverAddress(Role::PushServer, "/api/loadcustomdata.php"));
}

RequestID KestrovaDataCenter::getPushMpurlDataByRequestEntity(const RequestPtr& request) {
  return buildFromReplyAddress(request, "PushMpurlEntity", "PushMpurlService");
}

RequestID KestrovaDataCenter::getKspDataByRequestEntity(const RequestPtr& request) {
  return buildFromReplyAddress(request, "KspEntity", "KspServiceBase");
}

// Overwrites the five identification parameters on every call, so values the caller put under
// these keys are not sent.
RequestID KestrovaDataCenter::getUpgradeDataByRequestEntity(const RequestPtr& request) {
  if (!request) return std::nullopt;
  kes::Json& params = paramsOf(*request);
  params["uid"] = SystemProperties::macAddress();
  params["v"] = AppInfomation::getAppVersion();
  params["id"] = "";
  params["client"] = "ipad";
  params["os_ver"] = kes::DeviceInfo::systemVersion();
  return build(request, "UpgradeEntity", "UpgradeService", serverAddress(Role::UpdateServer, "/update/check_ios.php?"));
}

RequestID KestrovaDataCenter::getPopAppDataByRequestEntity(const RequestPtr& request) {
  if (!request) return std::nullopt;
  paramsOf(*request)["cli"] = "iphone";
  setAppVersion(paramsOf(*request));
  return build(request, "PopAppEntity", "PopAppService", serverAddress(Role::JsonFrontEnd, "/aconf/"));
}

RequestID KestrovaDataCenter::getFeedBackRequestEntity(const RequestPtr& request) {
  return build(request, "", "FeedBackService", serverAddress(Role::FeedbackServer, "/api/vask_feedback"));
}

// With an empty return class the base service builds no model, so a successful reply reaches the
// delegate without a returned object and nothing is cached.
RequestID KestrovaDataCenter::getInfoReportRequestEntity(const RequestPtr& request) {
  return buildFromReplyAddress(request, "", "NetWorkServiceBase");
}
