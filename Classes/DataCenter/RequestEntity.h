// One transfer in flight: what the service hands the transport (query and
// form fields, method, flags, upload file, time-out) and what comes back
// (reply text, the payload taken from it, the outcome). The transport holds
// it until the transfer ends; the delegate is not held, so an outcome whose
// delegate is gone is dropped.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "Platform/Foundation/JsonValue.h"

class RequestDelegate;
class ResponseEntity;
class UploadFileRequestEntity;

class RequestEntity {
 public:
  RequestEntity();
  RequestEntity(const RequestEntity&) = delete;
  RequestEntity& operator=(const RequestEntity&) = delete;

  std::optional<std::type_index> orginalClass;   // class of the delegate when it was set
  std::shared_ptr<ResponseEntity> responseEntity;
  kes::Json requestParamDic = kes::Json::object();
  kes::Json postFormDataDic = kes::Json::object();
  std::string responseString;
  int responseStatusCode = 0;             // of a finished transfer; 0 when no status line came
  std::string requestUrl;                 // the joined address once the transfer starts
  std::atomic<int> networkType{0};        // 0 plain request, 1 form POST
  std::atomic<int> requestMethod{1};      // 1 GET, 0 POST
  std::atomic<bool> useCookiePersistence{false};
  kes::Json returnStruct;                 // the payload the service took from the reply; null for none
  bool canBeCanceled = true;
  std::string returnClass;
  bool needCache = true;
  std::shared_ptr<UploadFileRequestEntity> uploadFile;
  std::atomic<double> timeoutSeconds{0.0};   // 0 means 10 s

  void setRequestDelegate(const std::shared_ptr<RequestDelegate>& delegate);
  std::shared_ptr<RequestDelegate> requestDelegate() const { return requestDelegate_.lock(); }

  // Sends RequestFinish to the delegate while it is alive and of the class
  // recorded when it was set; otherwise the outcome is dropped.
  void requestReturn(const ResponseEntity& response);

 private:
  std::weak_ptr<RequestDelegate> requestDelegate_;
  std::shared_ptr<RequestDelegate> heldUntilDelivered_;
};
