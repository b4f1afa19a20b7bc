// What a screen receives when a request of its distributor has ended.
#pragma once

#include <optional>
#include <string>

class DisToUIDelegateEntity {
 public:
  virtual ~DisToUIDelegateEntity() = default;

  int dataType = 0;                            // the request type
  int returnType = 0;                          // its state: 0 done, 1 failed, 2 cancelled
  std::optional<std::string> returnErrorStr;   // failure text, "请求已经取消", none on success
  int dataSourceType = 0;                      // on success 1 reply cache, 2 network; else 0

  // "%d, %d, %@, %d"
  std::string description() const;
};
