// The distributor of the sport-type channel lists ("sport",
// "entertainments"; request type 16), owned by the channel table. It keeps
// the pages received, keyed by page number. A failed or cancelled request
// stores nothing.
//
// The parameter dictionary holds texts: "cate", "date", "order", "page",
// "pagesize", "videotype"; a key it lacks is sent empty. Source type 0 means
// the network when it is reachable, else the reply cache only.
// Main thread only. Make it with std::make_shared.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Classes/DataCenter/DistributeBase.h"
#include "Platform/Foundation/JsonValue.h"

class ListPageSportTypeEntity;

class ListPageSportTypeDistribute : public DistributeBase {
 public:
  static constexpr uint32_t kRequestType = 16;

  std::map<int, std::shared_ptr<ListPageSportTypeEntity>> dataDic;   // page number -> page
  std::map<kes::Json, int> bufferDic;                                // nothing writes it

  std::optional<std::string> getListPageSportTypeDataByReqType(int sourceType, const kes::Json& paramDic);
  // The same request from separate arguments.
  std::optional<std::string> getListPageSportTypeDataReqType(int sourceType, const std::string& cate,
                                                             const std::string& date, const std::string& order,
                                                             const std::string& page, const std::string& pagesize,
                                                             const std::string& videotype);
  // Page 1 of "entertainments" from the network, newest first.
  void getListPageSportTypeData();
  // The request without sending it; its assistant object is the page number.
  std::shared_ptr<BaseRequestEntity> makeRequestEntity(int sourceType, const kes::Json& paramDic);
  bool hasCaheReqType(int sourceType, const kes::Json& paramDic);

  bool isHavePageData(int page) const { return dataDic.count(page) != 0; }
  int getItemSum() const;
  int getPageSum() const;
  void clearAllPageData() { dataDic.clear(); }
  double getTimerOutSeconds(const std::string& channelKey) const;

  static kes::Json objectForKey(const kes::Json& dictionary, const std::string& key);

  void RequestFinish(const ResponseEntity& response) override;

 protected:
  void requestSuccessOperation(const ResponseEntity& response) override;
};
