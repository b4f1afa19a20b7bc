// Runs one request for the data center: answers it from the reply cache or
// sends it through the transport, reads the reply envelope
//   {"return": "succ", "data": payload}   or   {"return": ..., "errinfo": text}
// builds the reply model, writes the reply cache and hands the outcome to the
// request's delegate. Feature services derive from it and replace a hook.
//
// Reply cache: Caches/"KesHTTPCache"/<md5 of the joined address>".dat", the
// model archived property by property, written whole and atomically and
// dated by the main run loop's clock; an entry is fresh while its
// modification time is less than the request's expiry away from now on that
// same clock (real or virtual). A damaged or foreign file reads as no entry.
//
// Services are known by registered class names. The base class is one shared
// object; a registered subclass makes a new object for each request, which
// the transport holds while its transfer is in flight.
// Thread: reply handling on the main run loop; the reply-cache road on the
// thread that asks (the data center, on the main thread). Services register
// when the program starts, before main, so the registry takes no lock.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Classes/DataCenter/NetworkDelegate.h"
#include "Classes/DataCenter/ResponseEntity.h"

class AsynNetwork;
class BaseRequestEntity;
class DataCenterRequestEntity;
class EntityBase;
class KesFilePathManager;
class RequestEntity;
class ServerConfig;

class NetWorkServiceBase : public NetworkDelegate, public std::enable_shared_from_this<NetWorkServiceBase> {
 public:
  static constexpr const char* kSuccessReturn = "succ";
  static constexpr const char* kFallbackErrorDomain = "Connect error or Server error";

  using Factory = std::function<std::shared_ptr<NetWorkServiceBase>()>;

  NetWorkServiceBase();
  ~NetWorkServiceBase() override = default;

  static std::shared_ptr<NetWorkServiceBase> sharedInstance();
  // "NetWorkServiceBase" is always known; subclasses register themselves.
  static void registerServiceClass(const std::string& name, Factory make);
  static std::shared_ptr<NetWorkServiceBase> serviceWithClassName(const std::string& name);   // nullptr when unknown

  virtual std::string getInfoEntityFromNetWithRequest(const DataCenterRequestEntity& request);
  virtual void getInfoEntityFormLocalWithRequest(const DataCenterRequestEntity& request);
  std::string sendRequest(const std::shared_ptr<RequestEntity>& request);
  void NetworkReturn(const std::shared_ptr<RequestEntity>& request) override;
  virtual std::shared_ptr<EntityBase> createEntityByRequestEntity(const RequestEntity& request);

  bool writeCacheWithEntity(const EntityBase& entity, const std::string& filePath);
  std::shared_ptr<EntityBase> readCacheWithFilePath(const std::string& filePath);
  bool isHaveEffectCacheWithRequestEntity(const BaseRequestEntity& request);
  bool isHaveEffectCacheWithFilePath(const std::string& filePath, double inTimeInterval);
  bool isHaveCacheWithRequestEntity(const BaseRequestEntity& request);
  bool isHaveCacheWithFilePath(const std::string& filePath, double inTimeInterval);
  static bool cancelRequestByID(const std::string& requestID);

  // The reply-cache file of a joined address; "" when there is none.
  static std::string cachePathOfJoinedUrl(const std::string& joinedUrl);
  // The error of a rejected envelope: "The operation couldn’t be completed. (" + domain + " error 0.)"
  static ResponseEntity::Error envelopeError(const std::string& domain);

  AsynNetwork& asynNetwork;
  ServerConfig& serverConfig;       // the legacy server table; requests never use it
  KesFilePathManager& pathManager;

 protected:
  // Step one of every network road: the transfer of a data-center record.
  std::shared_ptr<RequestEntity> makeRequestEntity(const DataCenterRequestEntity& request);
  // Reads the envelope of a finished transfer into returnStruct, or fails it:
  // a status outside 2xx, a body that is no envelope or not "succ", and a
  // "data" of null fail; no "data" at all is a success without a payload.
  virtual void readEnvelope(RequestEntity& request);
  // Fails a finished transfer whose HTTP status is outside 2xx with the
  // fallback error; true when it did. Services reading their own replies call it first.
  bool rejectErrorStatus(RequestEntity& request);
  std::string cachePathOfRequest(const BaseRequestEntity& request);
};
