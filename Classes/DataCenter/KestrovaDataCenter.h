// The one entry through which distributors reach the servers. It dispatches a
// request on its type (5 to 30) to the builder of that type, which completes
// the data center's record with the address, the extra parameters, the reply
// model class and the service class, and then runs the record: from the reply
// cache (source type 1, or 2 while a fresh entry exists) or over the network.
// A request id comes back for a request sent over the network; nothing for an
// answer from the reply cache (already delivered) or a request not sent.
//
// Addresses that came from earlier replies (types 8, 18, 19, 20, 25, 26, 30)
// are sent only when they are http or https.
// Thread: entered on the main thread (the usage-log upload's permission
// request comes from a worker); a singleton without state.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/DataCenter/RequestDelegate.h"

class BaseRequestEntity;
class DataCenterRequestEntity;

class KestrovaDataCenter : public RequestDelegate {
 public:
  using RequestPtr = std::shared_ptr<BaseRequestEntity>;
  using RequestID = std::optional<std::string>;

  static KestrovaDataCenter& sharedInstance();

  RequestID getDataByRequestEntity(const RequestPtr& request);
  RequestID askInfoWithRequestEntity(const DataCenterRequestEntity& record);

  // Builders of the request-type table, one per type.
  RequestID getMediaDetailInfo(const RequestPtr& request);                 // 5
  RequestID getMediaComments(const RequestPtr& request);                   // 6
  RequestID getMediaStagePhotos(const RequestPtr& request);                // 7
  RequestID getDownloadInf(const RequestPtr& request);                     // 8
  RequestID getSearchResultByRequestEntity(const RequestPtr& request);     // 9
  RequestID getSearchTipsByRequestEntity(const RequestPtr& request);       // 10
  RequestID getHotTipsByRequestEntity(const RequestPtr& request);          // 11
  RequestID getFilterInfo(const RequestPtr& request);                      // 12
  RequestID getSelectivePageDataBy(const RequestPtr& request);             // 14
  RequestID getListPageTVTypeDataBy(const RequestPtr& request);            // 15
  RequestID getListPageSportTypeDataBy(const RequestPtr& request);         // 16
  RequestID getAdVersionMap(const RequestPtr& request);                    // 17
  RequestID getAdRedirectConfig(const RequestPtr& request);                // 18
  RequestID getAdMaterialLists(const RequestPtr& request);                 // 19
  RequestID getAdDiliverStratagy(const RequestPtr& request);               // 20
  RequestID uploadStatFile(const RequestPtr& request);                     // 21
  RequestID uploadCrashLogFile(const RequestPtr& request);                 // 22
  RequestID getIsUploadStatFile(const RequestPtr& request);                // 23
  RequestID getPushDataByRequestEntity(const RequestPtr& request);         // 24
  RequestID getPushMpurlDataByRequestEntity(const RequestPtr& request);    // 25
  RequestID getKspDataByRequestEntity(const RequestPtr& request);          // 26
  RequestID getUpgradeDataByRequestEntity(const RequestPtr& request);      // 27
  RequestID getPopAppDataByRequestEntity(const RequestPtr& request);       // 28
  RequestID getFeedBackRequestEntity(const RequestPtr& request);           // 29
  RequestID getInfoReportRequestEntity(const RequestPtr& request);         // 30

  // The records of types 14, 15 and 16, completed but not sent (the channel
  // pages also probe the reply cache with them); nullptr for no request.
  std::shared_ptr<DataCenterRequestEntity> getSelectivePageEntityBy(const RequestPtr& request);
  std::shared_ptr<DataCenterRequestEntity> getListPageTVTypEntityBy(const RequestPtr& request);
  std::shared_ptr<DataCenterRequestEntity> getListPageSportTypeEntityBy(const RequestPtr& request);

  // The JSON front end with its port written out (":80" when it names none).
  static std::string frontEndWithPort();

 private:
  KestrovaDataCenter() = default;
};
