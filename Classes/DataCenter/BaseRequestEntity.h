// What a feature asks for: the request type the data center dispatches on,
// where the answer may come from, the query parameters and the flags of the
// transfer. Made by a distributor on the caller's thread; the data center
// copies it and shares its parameter dictionary.
#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Utility/AppInfomation.h"
#include "Platform/Foundation/JsonValue.h"

class RequestDelegate;
class UploadFileRequestEntity;

class BaseRequestEntity {
 public:
  BaseRequestEntity();
  virtual ~BaseRequestEntity() = default;
  BaseRequestEntity(const BaseRequestEntity&) = delete;
  BaseRequestEntity& operator=(const BaseRequestEntity&) = delete;

  // The channel code of the request parameters.
  static constexpr const char* kChannelCode = AppInfomation::kChannelCode;

  uint32_t requestType = 0;
  std::shared_ptr<RequestDelegate> requestDelegate;   // owned: keeps the distributor alive with the record
  int requestSourceType = 3;                          // 1 reply cache only, 2 fresh cache else network, 3 network
  std::shared_ptr<kes::Json> requestParams;           // shared with the data center's record
  bool needChache = true;
  bool useCookiePersistence = true;
  bool canBeCanceled = true;
  float cacheExpireInterval = 60.0f;                  // seconds a cached reply stays fresh
  std::any assistantObj;                              // handed back untouched with the reply
  std::string requestUrl;                             // without the query
  int requestMethod = 1;                              // 1 GET, 0 POST
  std::shared_ptr<UploadFileRequestEntity> uploadfileInfo;
  std::atomic<double> timeoutSeconds{0.0};            // 0: 10 s when the transfer starts
};
