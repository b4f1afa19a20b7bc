// Dispatch and the request-type table of the data center.
#include <map>

#include <gtest/gtest.h>

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/DataCenterUploadRequestEntity.h"
#include "Classes/DataCenter/KestrovaDataCenter.h"
#include "Classes/DataCenter/NetWorkServiceBase.h"
#include "Classes/DataCenter/UploadFileRequestEntity.h"
#include "Classes/Utility/AppInfomation.h"
#include "Classes/Utility/SystemProperties.h"
#include "Classes/Utility/Utility_UrlString.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/DataCenter/DataCenterTestSupport.h"

namespace {

using kes::Json;
using roadtest::fixture;
using roadtest::waitFor;

// Stands in for the feature services that are not built in this program:
// writes down each record it is asked to send.
struct Asked {
  std::string service;
  // The address with its parameters already joined on, so one string checks both.
  std::string joinedUrl;
  std::string returnClass;
  // True when the record was of the upload kind; hasUploadFile tells separately whether a file
  // came with it.
  bool upload = false;
  bool hasUploadFile = false;
};
std::vector<Asked>& asked() {
  // One list for the whole program, because the services are made by the registry and a test has
  // no hold on them. It outlives each test, so SetUp and the loops clear it.
  static std::vector<Asked> list;
  return list;
}

struct RecordingService : NetWorkServiceBase {
  // The parameter hides the member of the same name, so the inner name is the argument that is
  // moved from.
  explicit RecordingService(std::string name) : name(std::move(name)) {}
  std::string name;
  std::string getInfoEntityFromNetWithRequest(const DataCenterRequestEntity& r) override {
    // Gives null for an ordinary record, which is how the two kinds are told apart.
    auto upload = dynamic_cast<const DataCenterUploadRequestEntity*>(&r);
    // The parameters are dereferenced without a check, so a record must carry a dictionary, even
    // if it is empty.
    asked().push_back({name, Utility_UrlString::jointUrlString(r.requestUrl, *r.requestParams), r.returnClass,
                       upload != nullptr, upload && upload->uploadFileEntity});
    // Returned where the real service gives a request ID, so a test can see that the record came
    // here and not to the network.
    return "recorded";
  }
};

// The base service is left out on purpose of the table: types that it runs still go over the
// network to the fixture.
const char* const kFeatureServices[] = {"DownloadInfoService", "SelectivePageServer", "ADNetWorkService",
                                        "StatService",         "PushService",         "PushMpurlService",
                                        "KspServiceBase",      "UpgradeService",      "PopAppService",
                                        "FeedBackService"};

class KestrovaDataCenterTest : public roadtest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    for (const char* name : kFeatureServices) {
      // The lambda copies only the pointer, which stays valid because the names are string
      // literals. Without this registration the dispatch would not reach the recorder.
      NetWorkServiceBase::registerServiceClass(name, [name] { return std::make_shared<RecordingService>(name); });
    }
    asked().clear();
  }

  std::shared_ptr<BaseRequestEntity> request(uint32_t type, Json params = Json::object(), std::string url = "") {
    auto r = std::make_shared<BaseRequestEntity>();
    r->requestType = type;
    r->requestDelegate = delegate;
    // Adds to the dictionary a new request already owns instead of replacing it.
    for (auto& [k, v] : params.items()) (*r->requestParams)[k] = v;
    r->requestUrl = std::move(url);
    return r;
  }
  KestrovaDataCenter& center() { return KestrovaDataCenter::sharedInstance(); }
  std::string base() { return fixture().baseUrl(); }

  std::shared_ptr<roadtest::RecordingRequestDelegate> delegate = std::make_shared<roadtest::RecordingRequestDelegate>();
};

TEST_F(KestrovaDataCenterTest, TypesOutsideTheTableAreRefusedWithALogLine) {
  // 4 and 31 lie just outside the range the tables below cover, 13 is a gap inside it, and 0 is
  // the value of a type never set.
  for (uint32_t type : {13u, 4u, 31u, 0u}) {
    roadtest::LogCapture log;
    EXPECT_EQ(center().getDataByRequestEntity(request(type)), std::nullopt) << type;
    EXPECT_TRUE(log.contains("The specified request type " + std::to_string(type) + " does not exist")) << type;
  }
  EXPECT_EQ(center().getDataByRequestEntity(nullptr), std::nullopt);
  // Lets the loop turn before the checks, so a request or an outcome that was merely queued would
  // show up.
  kes::RunLoop::main().runFor(0.1);
  EXPECT_TRUE(asked().empty());
  EXPECT_TRUE(delegate->outcomes.empty());
  EXPECT_TRUE(fixture().requests().empty());
}

TEST_F(KestrovaDataCenterTest, BuildersOfANilRequestSendNothing) {
  EXPECT_EQ(center().getMediaDetailInfo(nullptr), std::nullopt);
  EXPECT_EQ(center().getFilterInfo(nullptr), std::nullopt);
  EXPECT_EQ(center().getAdDiliverStratagy(nullptr), std::nullopt);
  EXPECT_EQ(center().getSelectivePageEntityBy(nullptr), nullptr);
  EXPECT_TRUE(asked().empty());
  // The upload types send a missing request without parameters.
  EXPECT_EQ(center().uploadCrashLogFile(nullptr), "recorded");
  ASSERT_EQ(asked().size(), 1u);
  // No question mark follows the address, since there are no parameters to join; even the common
  // ones are missing.
  EXPECT_EQ(asked()[0].joinedUrl, base() + "/app/index.php");
}

// Types that the base service runs: what reaches the fixture service.
TEST_F(KestrovaDataCenterTest, BaseServiceTypesReachTheirAddressWithTheirParameters) {
  // Read at run time, because some types send the real app version while others send the fixed
  // text 1.2.2.2.
  const std::string v = AppInfomation::getAppVersion();
  struct Case {
    uint32_t type;
    Json params;
    std::string url;   // for types that take the address from the request
    std::string path;
    std::string query;
  };
  // Parameters come out sorted by key, with cli, jk and ver added. Type 9 shows that the caller's
  // cli and ver are overwritten while q stays. Type 12 picks its address by the value of type:
  // sport and entertainments go to /video/tags with the key renamed videotype, and movie goes to
  // /list/tags under its own key.
  const Case cases[] = {
      {5, Json{{"mid", "9"}}, "", "/media/", "cli=ipad&jk=0573&mid=9&ver=1.2.2.2"},
      {6, Json{{"mid", "9"}}, "", "/vote/", "cli=ipad&jk=0573&mid=9&ver=1.2.2.2&votetype=mediawonder"},
      {7, Json::object(), "", "/picture/", "cli=ipad&jk=0573&pictype=still&ver=1.2.2.2"},
      {9, Json{{"cli", "x"}, {"ver", "0"}, {"q", "a&b"}}, "", "/search/", "cli=ipad&jk=0573&q=a&b&ver=" + v},
      {10, Json::object(), "", "/search/tip/", "cli=ipad&jk=0573&ver=" + v},
      {11, Json::object(), "", "/tagcloud/", "cli=ipad&jk=0573&ver=" + v},
      {12, Json{{"type", "sport"}}, "", "/video/tags", "cli=ipad&jk=0573&ver=1.2.2.2&videotype=sport"},
      {12, Json{{"type", "entertainments"}}, "", "/video/tags", "cli=ipad&jk=0573&ver=1.2.2.2&videotype=entertainments"},
      {12, Json{{"type", "movie"}}, "", "/list/tags", "cli=ipad&jk=0573&type=movie&ver=1.2.2.2"},
      {15, Json{{"page", 2}}, "", "/list/", "cli=ipad&jk=0573&page=2&ver=1.2.2.2"},
      {16, Json::object(), "", "/video/", "cli=ipad&jk=0573&ver=1.2.2.2"},
      {30, Json{{"e", "buffer"}}, "/stat/q.gif", "/stat/q.gif", "cli=ipad&e=buffer&jk=0573&ver=1.2.2.2"},
  };
  for (const auto& c : cases) {
    // Clears the fixture's record of requests, so the count of one below belongs to this case
    // alone.
    fixture().reset();
    delegate->outcomes.clear();
    // Types with an address of their own get an empty URL here, which shows that the center
    // supplies it.
    auto r = request(c.type, c.params, c.url.empty() ? "" : base() + c.url);
    auto requestID = center().getDataByRequestEntity(r);
    ASSERT_TRUE(requestID && !requestID->empty()) << c.type;
    ASSERT_TRUE(waitFor([&] { return !delegate->outcomes.empty(); })) << c.type;
    EXPECT_EQ(delegate->outcomes[0].url, base() + c.path + "?" + c.query) << c.type;
    EXPECT_EQ(delegate->outcomes[0].requestType, static_cast<int>(c.type));
    Json records = fixture().requests();
    // Exactly one request: the type was neither sent twice nor answered without the network.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["path"], c.path) << c.type;
  }
}

// Types of the feature services: the record each builder completes.
TEST_F(KestrovaDataCenterTest, FeatureServiceTypesAreCompletedAsTheTableSays) {
  const std::string v = AppInfomation::getAppVersion();
  // Taken from the same call the app uses, so the expected text fits the machine the test runs on.
  const std::string mac = SystemProperties::macAddress();
  const std::string given = "http://cdn.example/a.json";
  struct Case {
    uint32_t type;
    std::string url;
    std::string service;
    std::string returnClass;
    std::string joined;
    bool upload;
  };
  // Most rows add cli, jk and ver, but type 19 sends no cli, type 20 says client instead and puts
  // the MAC address twice into fck, and type 28 names iphone. An empty returnClass means that no
  // model class is set for the reply.
  const Case cases[] = {
      {8, given, "DownloadInfoService", "DownloadInfoEntity", given + "?cli=ipad&jk=0573&ver=1.2.2.2", false},
      {14, "", "SelectivePageServer", "SelectivePageEntity", base() + "/?cli=ipad&jk=0573&src=wonder&type=all&ver=1.2.2.2", false},
      {17, "", "ADNetWorkService", "ADVersionMapEntity", base() + "/control/ipad-ad-map.json?cli=ipad&jk=0573&ver=1.2.2.2", false},
      {18, given, "ADNetWorkService", "ADRedirectConfigEntity", given + "?cli=ipad&jk=0573&ver=1.2.2.2", false},
      {19, given, "ADNetWorkService", "ADMaterialListsEntity", given + "?jk=0573&ver=1.2.2.2", false},
      {20, given, "ADNetWorkService", "ADPublishEntity",
       given + "?client=ipad&ext=" + Utility_UrlString::tesvarExtString() + "&fck=" + mac + mac + "&jk=0573&mac=" + mac +
           "&refer=&uid=&ver=" + v,
       false},
      {21, "", "StatService", "", base() + "/app/index.php?cli=ipad&jk=0573&type=ub&ver=1.2.2.2", true},
      {22, "", "StatService", "", base() + "/app/index.php?cli=ipad&jk=0573&type=crash&ver=1.2.2.2", true},
      {23, "", "StatService", "", base() + "/app/config/?cli=ipad&jk=0573&ver=1.2.2.2", true},
      {24, "", "PushService", "PushDataEntity", base() + "/api/loadcustomdata.php?cli=ipad&jk=0573&ver=1.2.2.2", false},
      {25, given, "PushMpurlService", "PushMpurlEntity", given + "?cli=ipad&jk=0573&ver=1.2.2.2", false},
      {26, given, "KspServiceBase", "KspEntity", given + "?cli=ipad&jk=0573&ver=1.2.2.2", false},
      {27, "", "UpgradeService", "UpgradeEntity",
       base() + "/update/check_ios.php?&cli=ipad&client=ipad&id=&jk=0573&os_ver=" + kes::DeviceInfo::systemVersion() +
           "&uid=" + mac + "&v=" + v + "&ver=1.2.2.2",
       false},
      {28, "", "PopAppService", "PopAppEntity", base() + "/aconf/?cli=iphone&jk=0573&ver=" + v, false},
      {29, "", "FeedBackService", "", base() + "/api/vask_feedback?cli=ipad&jk=0573&ver=1.2.2.2", false},
  };
  for (const auto& c : cases) {
    asked().clear();
    auto r = request(c.type, Json::object(), c.url);
    // Only the upload types get a file record, so the last check of the loop also shows that it is
    // carried over to the record sent.
    if (c.upload) r->uploadfileInfo = std::make_shared<UploadFileRequestEntity>();
    EXPECT_EQ(center().getDataByRequestEntity(r), "recorded") << c.type;
    ASSERT_EQ(asked().size(), 1u) << c.type;
    EXPECT_EQ(asked()[0].service, c.service) << c.type;
    EXPECT_EQ(asked()[0].returnClass, c.returnClass) << c.type;
    EXPECT_EQ(asked()[0].joinedUrl, c.joined) << c.type;
    EXPECT_EQ(asked()[0].upload, c.upload) << c.type;
    EXPECT_EQ(asked()[0].hasUploadFile, c.upload) << c.type;
  }
}

TEST_F(KestrovaDataCenterTest, AddressesFromRepliesMustBeWebAddresses) {
  // Holds other schemes and a path without any scheme; a relative address is refused too, not
  // completed with a server.
  const char* refused[] = {"file:///etc/passwd", "ftp://h/x", "javascript:alert(1)", "/relative/path", "gopher://h"};
  // These types take their address from the request; the others have a fixed one.
  for (uint32_t type : {8u, 18u, 19u, 20u, 25u, 26u, 30u}) {
    for (const char* url : refused) {
      roadtest::LogCapture log;
      EXPECT_EQ(center().getDataByRequestEntity(request(type, Json::object(), url)), std::nullopt) << type << url;
      EXPECT_TRUE(log.contains("not http or https")) << type << " " << url;
    }
    if (type == 30) continue;   // the base service would really send it
    EXPECT_EQ(center().getDataByRequestEntity(request(type, Json::object(), "HTTPS://cdn.example/x")), "recorded")
        << "an upper-case scheme is fine: " << type;
  }
  // Seven types less type 30 make six accepted addresses. The count also shows that none of the 35
  // refused attempts reached a service.
  EXPECT_EQ(asked().size(), 6u);
  EXPECT_TRUE(fixture().requests().empty());
}

TEST_F(KestrovaDataCenterTest, FreshCacheAnswersSourceTwoInsideTheAsk) {
  roadtest::registerSampleModels();
  auto r = request(15, Json{{"page", 1}});
  // Source 2 asks the cache first and goes to the network only when the entry is missing or too
  // old.
  r->requestSourceType = 2;
  // The builder is called directly, without sending, to learn the address and parameters the
  // center will use. The cache file must lie under exactly that joined address to be found.
  auto record = center().getListPageTVTypEntityBy(r);
  std::string path =
      NetWorkServiceBase::cachePathOfJoinedUrl(Utility_UrlString::jointUrlString(record->requestUrl, *record->requestParams));
  roadtest::RoadSampleModel cached;
  cached.title = "cached page";
  ASSERT_TRUE(NetWorkServiceBase::sharedInstance()->writeCacheWithEntity(cached, path));

  EXPECT_EQ(center().getDataByRequestEntity(r), std::nullopt);
  ASSERT_EQ(delegate->outcomes.size(), 1u) << "delivered before the ask returned";
  EXPECT_EQ(delegate->outcomes[0].desc, "getInfoFromLocal");
  EXPECT_EQ(std::dynamic_pointer_cast<roadtest::RoadSampleModel>(delegate->outcomes[0].model)->title, "cached page");

  // An entry 61 seconds old already counts as stale. The time is taken from the main loop's clock,
  // and the file's modification time alone is changed, so its content stays good.
  auto stale = kes::RunLoop::main().clock().wallNow() - std::chrono::seconds(61);
  ASSERT_TRUE(kes::FileManager::setModificationTime(path, stale));
  // The same request is asked a second time, so the age of the file is the only difference between
  // the two answers.
  auto requestID = center().getDataByRequestEntity(r);
  EXPECT_TRUE(requestID && !requestID->empty()) << "a stale entry goes to the network";
  ASSERT_TRUE(waitFor([&] { return delegate->outcomes.size() == 2; }));
  EXPECT_EQ(delegate->outcomes[1].desc, "getInfoFromNet");
}

// The service answers a good page under status 500: the screen hears of a
// failure and the page cached before stays as it was.
TEST_F(KestrovaDataCenterTest, AnErrorStatusFailsAndKeepsTheCachedPage) {
  // The fixture answers this page with a good envelope, which the test needs to have something in
  // the cache.
  auto r = request(15, Json{{"type", "tv"}, {"page", 1}});
  auto record = center().getListPageTVTypEntityBy(r);
  std::string path =
      NetWorkServiceBase::cachePathOfJoinedUrl(Utility_UrlString::jointUrlString(record->requestUrl, *record->requestParams));
  ASSERT_TRUE(center().getDataByRequestEntity(r));
  ASSERT_TRUE(waitFor([&] { return delegate->outcomes.size() == 1; }));
  ASSERT_EQ(delegate->outcomes[0].state, 0);
  // Keeps the raw bytes written by the first answer, so that any rewrite by the failing one is
  // noticed.
  auto cached = kes::FileManager::readFile(path);
  ASSERT_TRUE(cached);

  fixture().fault("/list/", "status", 500);
  ASSERT_TRUE(center().getDataByRequestEntity(r));
  ASSERT_TRUE(waitFor([&] { return delegate->outcomes.size() == 2; }));
  EXPECT_EQ(delegate->outcomes[1].state, 1);
  ASSERT_TRUE(delegate->outcomes[1].error);
  // The text has the curly apostrophe U+2019, so a plain one in its place would not match.
  EXPECT_EQ(delegate->outcomes[1].error->description,
            "The operation couldn\u2019t be completed. (Connect error or Server error error 0.)");
  EXPECT_FALSE(delegate->outcomes[1].model);
  // The failed reply must not touch the file, or a short server fault would cost the user the last
  // good page.
  EXPECT_EQ(kes::FileManager::readFile(path), cached);
}

TEST_F(KestrovaDataCenterTest, RequestWhoseParametersWereDroppedGoesToItsBareAddress) {
  auto r = request(5);
  // Leaves the builder no dictionary to write into, so cli, jk and ver are missing from the
  // address as well.
  r->requestParams.reset();
  // Nothing is cached for the bare address, so source 2 still ends at the network.
  r->requestSourceType = 2;
  auto requestID = center().getDataByRequestEntity(r);
  ASSERT_TRUE(requestID && !requestID->empty());
  ASSERT_TRUE(waitFor([&] { return !delegate->outcomes.empty(); }));
  EXPECT_EQ(delegate->outcomes[0].url, base() + "/media/");
  Json records = fixture().requests();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["path"], "/media/");
}

TEST_F(KestrovaDataCenterTest, RecordWithoutServiceIsNotSent) {
  BaseRequestEntity base;
  base.requestDelegate = delegate;
  DataCenterRequestEntity record(base);
  record.requestUrl = fixture().baseUrl() + "/__echo";
  // Source 1 would report a missing entry inside the ask, so the empty outcome list shows that the
  // record is stopped before the cache is tried.
  record.requestSourceType = 1;
  EXPECT_EQ(center().askInfoWithRequestEntity(record), std::nullopt);
  // A name that is not registered is treated like no name at all.
  record.serviceClass = "NoSuchService";
  EXPECT_EQ(center().askInfoWithRequestEntity(record), std::nullopt);
  EXPECT_TRUE(delegate->outcomes.empty());
}

TEST_F(KestrovaDataCenterTest, FilterMenusWriteThePortOut) {
  struct Case {
    const char* base;
    const char* want;
  };
  const Case cases[] = {
      {"http://front.example", "http://front.example:80"},
      {"http://front.example:8080", "http://front.example:8080"},
      {"http://front.example/api", "http://front.example:80/api"},
      {"http://[::1]", "http://[::1]:80"},
      {"http://[::1]:81", "http://[::1]:81"},
      {"https://front.example", "https://front.example"},
  };
  for (const auto& c : cases) {
    // Changes a setting shared by the whole program, which is why it has to be put back after the
    // loop.
    KesServerSettings::shared().setBaseAddress(KesServerSettings::Role::JsonFrontEnd, c.base);
    EXPECT_EQ(KestrovaDataCenter::frontEndWithPort(), c.want) << c.base;
  }
  fixture();   // every role back at the fixture service
}

}  // namespace
