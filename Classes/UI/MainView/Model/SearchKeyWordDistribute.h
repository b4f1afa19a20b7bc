// The distributor of keyword tips (request type 10), owned by the tips list.
// It keeps the tips of the last successful reply. Main thread only. Make it
// with std::make_shared.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/DataCenter/DistributeBase.h"

class SearchKeyWordEntity;

class SearchKeyWordDistribute : public DistributeBase {
 public:
  static constexpr uint32_t kRequestType = 10;

  ~SearchKeyWordDistribute() override { releaseData(); }

  std::shared_ptr<SearchKeyWordEntity> keyWordEntity;

  // Nothing is asked for a missing key.
  void requestSearchTipWithKey(const std::optional<std::string>& key, const std::string& size);
  void cancelSearchKeyWordRequest() { cancelRequest(kRequestType); }
  void releaseData() { keyWordEntity.reset(); }

  void RequestFinish(const ResponseEntity& response) override;

 protected:
  void requestSuccessOperation(const ResponseEntity& response) override;
};
