// The distributor of the TV-type channel lists ("movie", "cartoon", "tv",
// "variety"; request type 15), owned by the channel table. It keeps the pages
// received, keyed by page number, each marked with the channel key it was
// asked for. A failed or cancelled request stores nothing.
//
// The parameter dictionary holds texts: "region", "cate", "rdate", "karma",
// "udate", "order", "page", "pagesize", "type"; a key it lacks is sent empty.
// Source type 0 means the network when it is reachable, else the reply cache
// only. Main thread only. Make it with std::make_shared.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/DataCenter/DistributeBase.h"
#include "Platform/Foundation/JsonValue.h"

class ListPageTVTypeEntity;

class ListPageTVTypeDistribute : public DistributeBase {
 public:
  static constexpr uint32_t kRequestType = 15;

  std::map<int, std::shared_ptr<ListPageTVTypeEntity>> dataDic;   // page number -> page
  std::map<kes::Json, int> bufferDic;                             // answered assistant objects -> 1
  std::vector<int> bufferMarkArray;                               // page numbers; only clearDataDic() touches it

  std::optional<std::string> getListPageTVTypeDataByReqType(int sourceType, const kes::Json& paramDic);
  // The same request from separate arguments.
  std::optional<std::string> getListPageTVTypeDataByReqType(int sourceType, const std::string& regin,
                                                            const std::string& cate, const std::string& rdate,
                                                            const std::string& karma, const std::string& udata,
                                                            const std::string& order, const std::string& page,
                                                            const std::string& pageSize, const std::string& type);
  // Page 1 of "tv" from the network, every filter "all".
  void getListPageTVTypeData();
  // The request without sending it; its assistant object is [page, channel key].
  std::shared_ptr<BaseRequestEntity> makeRequestEntity(int sourceType, const kes::Json& paramDic);
  // A cached reply exists for exactly this request, of any age.
  bool hasCaheReqType(int sourceType, const kes::Json& paramDic);

  bool isHavePageData(int page) const { return dataDic.count(page) != 0; }
  // A reply for that page has been noted, whichever channel it was asked for.
  bool isHavePageBufMark(int page) const;
  // Forgets one page: its record, its reply marks and its entry in bufferMarkArray.
  void clearDataDic(int page);
  int getItemSum() const;
  int getPageSum() const;
  void clearAllPageData() { dataDic.clear(); }
  double getTimerOutSeconds(const std::string& channelKey) const;

  // The value under key, or "" when the dictionary lacks it.
  static kes::Json objectForKey(const kes::Json& dictionary, const std::string& key);

  void RequestFinish(const ResponseEntity& response) override;

 protected:
  void requestSuccessOperation(const ResponseEntity& response) override;
};
