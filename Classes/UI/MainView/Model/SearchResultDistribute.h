// The distributor of search results (request type 9), owned by the results
// page. It keeps the results of the last successful reply and the page that
// reply answered; a failed or cancelled request keeps them as they were.
// A new search cancels the one still in flight. Main thread only. Make it
// with std::make_shared.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/DataCenter/DistributeBase.h"

class SearchResultsEntity;

class SearchResultDistribute : public DistributeBase {
 public:
  static constexpr uint32_t kRequestType = 9;

  ~SearchResultDistribute() override { releaseData(); }

  std::shared_ptr<SearchResultsEntity> searchResultEntity;
  std::optional<std::string> keyPgae;   // the page of the last successful reply, in decimal

  // Nothing is asked for a missing key, a page below 0 or a page size below 1.
  void requestSearchResultWithKey(const std::optional<std::string>& key, int page, int pagesize,
                                  const std::string& type);
  void cancelSearchResultRequest() { cancelRequest(kRequestType); }
  void releaseData();

  void RequestFinish(const ResponseEntity& response) override;

 protected:
  void requestSuccessOperation(const ResponseEntity& response) override;
};
