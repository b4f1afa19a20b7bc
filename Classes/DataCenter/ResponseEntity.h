// The outcome of one request: its id and address, where it came from, its
// state (0 done, 1 failed, 2 cancelled) with the error of a failure, the
// caller's assistant object and the reply model (or the text or value a
// special service returns).
#pragma once

#include <any>
#include <atomic>
#include <memory>
#include <optional>
#include <string>

class EntityBase;

class ResponseEntity {
 public:
  // Why a request failed: a domain and a code, and the description text the
  // screens are shown and compare against.
  struct Error {
    std::string domain;
    long code = 0;
    std::string description;
  };

  static constexpr const char* kFromNet = "getInfoFromNet";
  static constexpr const char* kFromLocal = "getInfoFromLocal";

  std::string requestID;
  std::string requestUrl;
  std::string requestDesc;
  std::atomic<int> requestState{0};
  std::optional<Error> error;
  std::any assistantObj;
  std::any returnObj;
  int requestType = 0;
  int sourceType = 0;   // 3 network, 1 reply cache
  std::string serverCode;
  std::string serverDesc;
  std::string savePath;   // when set, a plain transfer writes its body here

  // The reply model as T, or nullptr when returnObj holds no model of that class.
  template <class T>
  std::shared_ptr<T> returnModel() const {
    if (auto model = std::any_cast<std::shared_ptr<EntityBase>>(&returnObj)) return std::dynamic_pointer_cast<T>(*model);
    return nullptr;
  }
};
