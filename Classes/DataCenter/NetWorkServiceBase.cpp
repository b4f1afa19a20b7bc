/*
 * Runs a finished record over the network or from the reply cache and reports the result as a
 * response to the request's delegate. On the network road the record is copied into a transfer,
 * handed to AsynNetwork, and taken up again in NetworkReturn, which checks the status, opens the
 * JSON envelope, builds the model, caches it and answers. The cache road reads such a model back
 * from a file. Both roads derive the file path from the address joined with its parameters, so the
 * two must join alike or a stored reply is not found. Services other than the base one are made by
 * factories registered under their class name.
 */
#include "Classes/DataCenter/NetWorkServiceBase.h"

#include <chrono>
#include <cmath>
#include <map>

#include "Classes/DataCenter/AsynNetwork.h"
#include "Classes/DataCenter/DataCenterUploadRequestEntity.h"
#include "Classes/DataCenter/EntityBase.h"
#include "Classes/DataCenter/RequestEntity.h"
#include "Classes/DataCenter/ServerConfig.h"
#include "Classes/DataCenter/UploadFileRequestEntity.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Classes/Utility/Utility_UrlString.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/KeyedArchive.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

namespace {

// Filled when the program starts (before main) and read by requests of the main run loop.
std::map<std::string, NetWorkServiceBase::Factory>& serviceFactories() {
  // Created on first use inside the function, so registrations made by static initializers of
  // other files find it whatever order those run in. It is never deleted.
  static auto* shared = new std::map<std::string, NetWorkServiceBase::Factory>();
  return *shared;
}

}  // namespace

NetWorkServiceBase::NetWorkServiceBase()
    : asynNetwork(AsynNetwork::sharedInstance()),
      serverConfig(ServerConfig::sharedInstance()),
      pathManager(KesFilePathManager::sharedInstance()) {}

// Kept in a shared_ptr because sendRequest calls shared_from_this, which needs such an owner.
std::shared_ptr<NetWorkServiceBase> NetWorkServiceBase::sharedInstance() {
  static std::shared_ptr<NetWorkServiceBase>* shared =
      new std::shared_ptr<NetWorkServiceBase>(std::make_shared<NetWorkServiceBase>());
  return *shared;
}

void NetWorkServiceBase::registerServiceClass(const std::string& name, Factory make) {
  // Registering a name again replaces the earlier factory.
  serviceFactories()[name] = std::move(make);
}

std::shared_ptr<NetWorkServiceBase> NetWorkServiceBase::serviceWithClassName(const std::string& name) {
  // The base class is answered from the shared instance without a look in the registry, so a
  // factory registered under this name would not be used.
  if (name == "NetWorkServiceBase") return sharedInstance();
  auto it = serviceFactories().find(name);
  // The data center takes a null service as "send nothing".
  if (it == serviceFactories().end()) return nullptr;
  const Factory make = it->second;   // a copy: a factory may register another service
  return make();
}

// The domain also appears inside the message text, so when readEnvelope passes the server's
// "errinfo" as domain, that text becomes part of the message.
ResponseEntity::Error NetWorkServiceBase::envelopeError(const std::string& domain) {
  return ResponseEntity::Error{domain, 0, "The operation couldn\u2019t be completed. (" + domain + " error 0.)"};
}

// An empty string stands for "no cache file"; the functions here that write, read or probe a cache
// path all treat it that way.
std::string NetWorkServiceBase::cachePathOfJoinedUrl(const std::string& joinedUrl) {
  return KesFilePathManager::sharedInstance().cachePathWithReqUrl(joinedUrl).value_or("");
}

std::string NetWorkServiceBase::cachePathOfRequest(const BaseRequestEntity& request) {
  if (request.requestUrl.empty()) return "";
  // A request whose parameters were dropped joins to its bare address.
  static const kes::Json kNoParams = kes::Json::object();
  const kes::Json& params = request.requestParams ? *request.requestParams : kNoParams;
  return cachePathOfJoinedUrl(Utility_UrlString::jointUrlString(request.requestUrl, params));
}

// ---- network road ----

std::shared_ptr<RequestEntity> NetWorkServiceBase::makeRequestEntity(const DataCenterRequestEntity& request) {
  auto transfer = std::make_shared<RequestEntity>();
  transfer->requestUrl = request.requestUrl;
  ResponseEntity& response = *transfer->responseEntity;
  response.requestType = static_cast<int>(request.requestType);
  // Marks the answer as coming over the network; the cache road sets 1.
  response.sourceType = 3;
  response.assistantObj = request.assistantObj;
  transfer->useCookiePersistence = request.useCookiePersistence;
  transfer->setRequestDelegate(request.requestDelegate);
  transfer->needCache = request.needChache;
  transfer->returnClass = request.returnClass;
  transfer->requestMethod = request.requestMethod;
  transfer->timeoutSeconds = request.timeoutSeconds.load();
  transfer->canBeCanceled = request.canBeCanceled;
  // Only an upload record carries a file; for other records the cast gives null and the transfer
  // has none.
  if (auto upload = dynamic_cast<const DataCenterUploadRequestEntity*>(&request)) {
    transfer->uploadFile = upload->uploadFileEntity;
  }
  // Parameters that are not a JSON object are left out, and the request goes on without them.
  if (request.requestParams && request.requestParams->is_object()) transfer->requestParamDic = *request.requestParams;
  transfer->networkType = 0;
  return transfer;
}

std::string NetWorkServiceBase::getInfoEntityFromNetWithRequest(const DataCenterRequestEntity& request) {
  if (request.requestUrl.empty()) return "";
  return sendRequest(makeRequestEntity(request));
}

std::string NetWorkServiceBase::sendRequest(const std::shared_ptr<RequestEntity>& request) {
  // The object must already be owned by a shared_ptr, so a factory may not hand out a service in
  // any other way.
  return asynNetwork.requestData(shared_from_this(), request);
}

// Turns an HTTP status outside 200 to 299 into a failed response and returns true. A status of 0
// passes: 204 and 0 go on, 304 and 404 fail.
bool NetWorkServiceBase::rejectErrorStatus(RequestEntity& request) {
  int status = request.responseStatusCode;
  if (status == 0 || (status >= 200 && status < 300)) return false;
  request.responseEntity->requestState = 1;
  request.responseEntity->error = envelopeError(kFallbackErrorDomain);
  return true;
}

// Accepts a reply whose "return" is the success text and leaves its "data" in returnStruct. A
// reply that is not JSON, not an object, or has another status becomes an error, with the server's
// "errinfo" as domain when that is a string.
void NetWorkServiceBase::readEnvelope(RequestEntity& request) {
  ResponseEntity& response = *request.responseEntity;
  if (rejectErrorStatus(request)) return;
  auto parsed = kes::JsonValue::parse(request.responseString);
  std::string domain = kFallbackErrorDomain;
  if (parsed && parsed->is_object()) {
    const kes::Json* status = kes::JsonValue::find(*parsed, "return");
    if (status && status->is_string() && *status == kSuccessReturn) {
      auto data = parsed->find("data");
      // A missing "data" is still a success, only without a model. A "data" that is present but
      // null falls through to the error below, with the fallback domain.
      if (data == parsed->end()) {
        request.returnStruct = kes::Json();
        return;
      }
      if (!data->is_null()) {
        request.returnStruct = std::move(*data);   // the parsed reply is dropped: no copy
        return;
      }
    } else if (const kes::Json* errinfo = kes::JsonValue::find(*parsed, "errinfo"); errinfo && errinfo->is_string()) {
      domain = errinfo->get<std::string>();
    }
  }
  response.requestState = 1;
  response.error = envelopeError(domain);
}

void NetWorkServiceBase::NetworkReturn(const std::shared_ptr<RequestEntity>& request) {
  ResponseEntity& response = *request->responseEntity;
  // Checked here too, so that a service reading its own envelope cannot miss it.
  if (response.requestState == 0 && !rejectErrorStatus(*request)) readEnvelope(*request);
  // Tested again because the status check or the envelope may just have marked the response as
  // failed.
  if (response.requestState == 0) {
    auto model = createEntityByRequestEntity(*request);
    if (model && !model->misfitListKey().empty()) {
      // Taken as an empty list it would replace a good cached page.
      kes::Log::format("Reply of %s: \"%s\" is not a list", request->requestUrl.c_str(),
                       model->misfitListKey().c_str());
      response.requestState = 1;
      response.error = envelopeError(kFallbackErrorDomain);
      model = nullptr;
    }
    // Only a model that passed the list check is stored. The transfer's address is taken here as
    // already joined with its parameters, unlike on the cache road, which joins them itself. A
    // failed write is ignored and the reply is still delivered.
    if (model && request->needCache) writeCacheWithEntity(*model, cachePathOfJoinedUrl(request->requestUrl));
    if (model) response.returnObj = model;
  }
  response.requestDesc = ResponseEntity::kFromNet;
  request->requestReturn(response);
}

// Returns null when there is no data, no class name or no class of that name; NetworkReturn then
// reports success without an object.
std::shared_ptr<EntityBase> NetWorkServiceBase::createEntityByRequestEntity(const RequestEntity& request) {
  if (request.returnStruct.is_null() || request.returnClass.empty()) return nullptr;
  auto model = EntityBase::createInstance(request.returnClass);
  if (!model) return nullptr;
  model->loadFromDic(request.returnStruct);
  // The model's keys say which request parameters it wants back. With keys "a" and "b" and
  // parameters {"a": 1}, the result is {"a": 1}: a key the request did not have is dropped. A
  // second object is filled because the first is being iterated.
  kes::Json refilled = kes::Json::object();
  for (const auto& [key, unused] : model->externFieldDict.items()) {
    if (auto param = request.requestParamDic.find(key); param != request.requestParamDic.end()) refilled[key] = *param;
  }
  model->externFieldDict = std::move(refilled);
  return model;
}

// ---- reply-cache road ----

void NetWorkServiceBase::getInfoEntityFormLocalWithRequest(const DataCenterRequestEntity& request) {
  auto transfer = std::make_shared<RequestEntity>();
  transfer->setRequestDelegate(request.requestDelegate);
  ResponseEntity& response = *transfer->responseEntity;
  response.requestType = static_cast<int>(request.requestType);
  response.sourceType = 1;
  response.assistantObj = request.assistantObj;
  transfer->requestUrl = request.requestUrl;
  // An empty address ends here without an answer to the delegate.
  if (request.requestUrl.empty()) return;

  if (request.requestParams && request.requestParams->is_object()) transfer->requestParamDic = *request.requestParams;
  std::string joined = Utility_UrlString::jointUrlString(transfer->requestUrl, transfer->requestParamDic);
  // The age of the entry is not looked at; a caller that wants only fresh entries asks
  // isHaveEffectCacheWithRequestEntity first.
  auto model = readCacheWithFilePath(cachePathOfJoinedUrl(joined));

  if (model) response.returnObj = model;
  response.requestUrl = request.requestUrl;
  response.requestDesc = ResponseEntity::kFromLocal;
  // A miss, or a file that cannot be read back, is reported as state 1 without a returned object.
  response.requestState = model ? 0 : 1;
  transfer->requestReturn(response);
}

bool NetWorkServiceBase::writeCacheWithEntity(const EntityBase& entity, const std::string& filePath) {
  if (filePath.empty()) return false;
  if (entity.className().empty()) return false;
  if (!kes::KeyedArchive::writeFile(filePath, [&entity](kes::CborWriter& out) { entity.archiveTo(out); }))
    return false;
  // Freshness is measured on the main run loop's clock, which may be virtual:
  // the entry is dated by that same clock, not by the file system's.
  kes::FileManager::setModificationTime(filePath, kes::RunLoop::main().clock().wallNow());
  return true;
}

std::shared_ptr<EntityBase> NetWorkServiceBase::readCacheWithFilePath(const std::string& filePath) {
  if (filePath.empty() || !kes::FileManager::exists(filePath)) return nullptr;
  auto archived = kes::KeyedArchive::readFile(filePath);
  if (!archived) return nullptr;
  return EntityBase::unarchive(*archived);
}

bool NetWorkServiceBase::isHaveEffectCacheWithRequestEntity(const BaseRequestEntity& request) {
  return isHaveEffectCacheWithFilePath(cachePathOfRequest(request), request.cacheExpireInterval);
}

bool NetWorkServiceBase::isHaveEffectCacheWithFilePath(const std::string& filePath, double inTimeInterval) {
  if (filePath.empty() || !kes::FileManager::exists(filePath)) return false;
  auto modified = kes::FileManager::modificationTime(filePath);
  if (!modified) return false;
  auto now = kes::RunLoop::main().clock().wallNow();
  double age = std::chrono::duration<double>(now - *modified).count();
  // The distance counts in both directions, so an entry dated far ahead of the clock is stale too.
  // With an interval of 300, ages of 120 and -120 are fresh and 300 is not; an interval of 0 makes
  // nothing fresh.
  return std::fabs(age) < inTimeInterval;
}

bool NetWorkServiceBase::isHaveCacheWithRequestEntity(const BaseRequestEntity& request) {
  return isHaveCacheWithFilePath(cachePathOfRequest(request), request.cacheExpireInterval);
}

// Ignores the interval: an entry of any age counts, as long as its modification time can be read.
bool NetWorkServiceBase::isHaveCacheWithFilePath(const std::string& filePath, double) {
  return !filePath.empty() && kes::FileManager::exists(filePath) && kes::FileManager::modificationTime(filePath);
}

bool NetWorkServiceBase::cancelRequestByID(const std::string& requestID) {
  return AsynNetwork::sharedInstance().cancelRequest(requestID);
}
