// The distributor of the highlights page (request type 14), owned by the
// channel table. It keeps the last highlights record received; a failed or
// cancelled request leaves the held record as it was.
//
// Source type 0 means the network when it is reachable, else the reply cache
// only (whatever its age); other source types are passed on unchanged.
// Main thread only. Make it with std::make_shared.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/DataCenter/DistributeBase.h"

class SelectivePageEntity;

class SelectivePageDistribute : public DistributeBase {
 public:
  static constexpr uint32_t kRequestType = 14;

  std::vector<std::shared_ptr<SelectivePageEntity>> spreadArray;   // at most one record

  void loadSelectivePageData(int sourceType);
  void loadSelectivePageCacheData();
  // A cached reply of the highlights page exists, of any age.
  bool hasCache();

  const std::vector<std::shared_ptr<SelectivePageEntity>>& getSeletiveDataArray() const { return spreadArray; }
  std::shared_ptr<SelectivePageEntity> getCurrentSelectiveChannelData() const;
  int getPageSum() const;
  // The page titles in page order ("" for a page without one); nullopt when no record is held.
  std::optional<std::vector<std::string>> getTitleList() const;
  void clearAllPageData() { spreadArray.clear(); }
  double getTimerOutSeconds(const std::string& channelKey) const;

  void RequestFinish(const ResponseEntity& response) override;

 protected:
  void requestSuccessOperation(const ResponseEntity& response) override;

 private:
  std::shared_ptr<BaseRequestEntity> makeRequest(int sourceType);
};
