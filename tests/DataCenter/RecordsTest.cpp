// The records of the request road and the query joiner.
#include <gtest/gtest.h>

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/DataCenterRequestEntity.h"
#include "Classes/DataCenter/DataCenterUploadRequestEntity.h"
#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/DataCenter/RequestEntity.h"
#include "Classes/DataCenter/UploadFileRequestEntity.h"
#include "Classes/Utility/Utility_UrlString.h"
#include "tests/DataCenter/DataCenterTestSupport.h"

namespace {

using kes::Json;

TEST(RequestRecords, FreshRequestHoldsTheThreeDefaultParameters) {
  BaseRequestEntity request;
  // The service base tests build their joined address from these same three values, so a change
  // here also moves the cache files they look for.
  EXPECT_EQ(*request.requestParams, (Json{{"cli", "ipad"}, {"ver", "1.2.2.2"}, {"jk", "0573"}}));
  EXPECT_EQ(Utility_UrlString::jointUrlString("http://h/", *request.requestParams),
            "http://h/?cli=ipad&jk=0573&ver=1.2.2.2");
  EXPECT_EQ(request.requestSourceType, 3);
  EXPECT_EQ(request.requestMethod, 1);
  EXPECT_FLOAT_EQ(request.cacheExpireInterval, 60.0f);
  EXPECT_TRUE(request.needChache && request.useCookiePersistence && request.canBeCanceled);
}

TEST(RequestRecords, DataCenterRecordSharesParametersAndKeepsFlags) {
  auto delegate = std::make_shared<roadtest::RecordingRequestDelegate>();
  BaseRequestEntity request;
  request.requestType = 5;
  request.requestDelegate = delegate;
  request.needChache = false;
  request.canBeCanceled = false;
  request.timeoutSeconds = 4;
  request.assistantObj = 7;
  request.uploadfileInfo = std::make_shared<UploadFileRequestEntity>();

  // The record is built from the request by copying its pointers and flags. The parameters stay
  // one shared object, so a key added through the record also appears in the request, and reusing
  // a request for a second record carries such keys along.
  DataCenterUploadRequestEntity record(request);
  (*record.requestParams)["mid"] = "42";
  EXPECT_EQ((*request.requestParams)["mid"], "42");
  EXPECT_FALSE(record.needChache);
  EXPECT_FALSE(record.canBeCanceled);
  EXPECT_EQ(record.timeoutSeconds, 4);
  // any_cast throws if the stored type is not exactly int, so this checks the type as well as the
  // value.
  EXPECT_EQ(std::any_cast<int>(record.assistantObj), 7);
  EXPECT_EQ(record.requestDelegate, delegate);
  EXPECT_EQ(record.uploadFileEntity, request.uploadfileInfo);
  // The request has no counterpart for these two names, so they start empty and are set on the
  // record afterwards, as listRequest() does in the service base tests.
  EXPECT_TRUE(record.returnClass.empty() && record.serviceClass.empty());
}

TEST(RequestRecords, OutcomeOfAGoneDelegateIsDropped) {
  RequestEntity transfer;
  auto delegate = std::make_shared<roadtest::RecordingRequestDelegate>();
  transfer.setRequestDelegate(delegate);
  transfer.requestReturn(*transfer.responseEntity);
  EXPECT_EQ(delegate->outcomes.size(), 1u);

  std::weak_ptr<roadtest::RecordingRequestDelegate> watch = delegate;
  // Drops the last owning pointer. The weak one can expire only if the transfer kept no owning
  // pointer of its own.
  delegate.reset();
  EXPECT_TRUE(watch.expired()) << "the transfer does not hold its delegate";
  transfer.requestReturn(*transfer.responseEntity);   // nobody to call: no crash
}

TEST(RequestRecords, DelegateThatAsksToStayIsHeldUntilDelivered) {
  struct OneOff : roadtest::RecordingRequestDelegate {
    // Answering true makes the transfer own the delegate from setRequestDelegate until the outcome
    // is delivered. This suits a delegate that nobody else holds.
    bool staysAliveUntilDelivered() const override { return true; }
  };
  RequestEntity transfer;
  auto delegate = std::make_shared<OneOff>();
  std::weak_ptr<OneOff> watch = delegate;
  transfer.setRequestDelegate(delegate);
  // Must follow setRequestDelegate; dropped any earlier, the delegate would be gone before the
  // transfer could take hold of it.
  delegate.reset();
  ASSERT_FALSE(watch.expired());
  transfer.requestReturn(*transfer.responseEntity);
  EXPECT_TRUE(watch.expired()) << "released once delivered";
}

TEST(RequestRecords, DisToUIDescription) {
  DisToUIDelegateEntity entity;
  entity.dataType = 5;
  entity.returnType = 1;
  // A missing error text is printed as "(null)", so the description keeps its four parts.
  EXPECT_EQ(entity.description(), "5, 1, (null), 0");
  entity.returnErrorStr = "请求已经取消";
  EXPECT_EQ(entity.description(), "5, 1, 请求已经取消, 0");
}

TEST(UtilityUrlString, JoinsSortedPairsUnescaped) {
  struct Case {
    std::string url;
    Json params;
    std::string want;
  };
  // Keys sort by byte value, so "B" comes before "a" and "b". An address that already contains "?"
  // gets "&" before the first pair, even when the "?" is its last character. An empty object
  // leaves the address as it was, and numbers are written as plain text, such as 2.5.
  const Case cases[] = {
      {"http://h/media/", Json{{"cli", "ipad"}, {"ver", "1.2.2.2"}, {"jk", "0573"}, {"mid", "9"}},
       "http://h/media/?cli=ipad&jk=0573&mid=9&ver=1.2.2.2"},
      {"http://h/", Json{{"b", 1}, {"B", 2}, {"a", "x&y=z"}}, "http://h/?B=2&a=x&y=z&b=1"},
      {"http://h/check.php?", Json{{"client", "ipad"}, {"v", "1"}}, "http://h/check.php?&client=ipad&v=1"},
      {"http://h/x?k=1", Json{{"n", 2.5}}, "http://h/x?k=1&n=2.5"},
      {"http://h/", Json::object(), "http://h/"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utility_UrlString::jointUrlString(c.url, c.params), c.want) << c.want;
}

TEST(UtilityUrlString, ExtTextCarriesDeviceChannelAndResolution) {
  std::string ext = Utility_UrlString::tesvarExtString();
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. The text between "dev|" and ";chan" is left unchecked.
  EXPECT_EQ(ext.rfind("dev|", 0), 0u);
  EXPECT_NE(ext.find(";chan|0573;res|1024*768"), std::string::npos) << ext;
}

}  // namespace
