// The reply envelope and the reply cache of the service base.
#include <chrono>

#include <gtest/gtest.h>

#include "Classes/DataCenter/DataCenterRequestEntity.h"
#include "Classes/DataCenter/NetWorkServiceBase.h"
#include "Classes/DataCenter/RequestEntity.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/KeyedArchive.h"
#include "tests/DataCenter/DataCenterTestSupport.h"

namespace {

using kes::Json;
using roadtest::RecordingRequestDelegate;
using roadtest::RoadSampleModel;

constexpr const char* kJoinedUrl = "http://h/list/?cli=ipad&jk=0573&ver=1.2.2.2";

class NetWorkServiceBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    roadtest::registerSampleModels();
    kes::RunLoop::main().bindToCurrentThread();
    // Time moves in these tests through advance(), so expiry can be tested to the second without
    // sleeping.
    kes::RunLoop::main().useVirtualClock();
  }
  // The main run loop outlives the fixture, so the real clock is put back for whatever test runs
  // next.
  void TearDown() override { kes::RunLoop::main().useRealClock(); }

  // A transfer that has just finished with `body`.
  std::shared_ptr<RequestEntity> finished(const std::string& body, bool needCache = true) {
    auto transfer = std::make_shared<RequestEntity>();
    // The transfer does not keep an ordinary delegate alive. The fixture's own pointer does that
    // until the outcome has been delivered.
    transfer->setRequestDelegate(delegate);
    // The transfer carries the joined address, not the bare one, and the service files the reply
    // under it. That is why cacheFile() finds what NetworkReturn writes.
    transfer->requestUrl = kJoinedUrl;
    transfer->returnClass = "RoadSampleModel";
    transfer->needCache = needCache;
    transfer->responseString = body;
    // State 0 lets the service go on to the body. The cancellation test sets 2 here instead and
    // gets no model from the same body.
    transfer->responseEntity->requestState = 0;
    return transfer;
  }
  std::string cacheFile() { return NetWorkServiceBase::cachePathOfJoinedUrl(kJoinedUrl); }

  // Builds a request for the same page as finished(), but with the bare address. The parameters
  // come from the defaults in `base`, and the service joins them itself when it looks for a cache
  // entry.
  std::shared_ptr<DataCenterRequestEntity> listRequest() {
    BaseRequestEntity base;
    base.requestType = 15;
    base.requestDelegate = delegate;
    auto record = std::make_shared<DataCenterRequestEntity>(base);
    record->requestUrl = "http://h/list/";
    record->returnClass = "RoadSampleModel";
    record->serviceClass = "NetWorkServiceBase";
    return record;
  }

  // Declared first, so it is set up before the service is fetched and torn down after the other
  // members. gtest makes a new fixture object for each test, and the tests that expect no cache
  // file at their start depend on that.
  roadtest::TemporaryHome home;
  std::shared_ptr<NetWorkServiceBase> service = NetWorkServiceBase::sharedInstance();
  std::shared_ptr<RecordingRequestDelegate> delegate = std::make_shared<RecordingRequestDelegate>();
};

// Success needs an object whose "return" is the string "succ"; the number 1 will not do. A missing
// "data" is still a success, just without a model, while an explicit null is a failure. In a list
// the first element that is not null becomes the model, so [null, p] gives p. "errinfo" reaches
// the error text when "return" is "fail", but is ignored beside "succ".
TEST_F(NetWorkServiceBaseTest, ReadsTheEnvelope) {
  const std::string fallback = "The operation couldn\u2019t be completed. (Connect error or Server error error 0.)";
  struct Case {
    std::string body;
    int state;
    std::string errorText;   // "" for no error
    bool model;
  };
  const Case cases[] = {
      {R"({"return":"succ","data":{"page_title":"p"}})", 0, "", true},
      {R"({"return":"succ","data":[{"page_title":"p"},{"page_title":"q"}]})", 0, "", true},
      {R"({"return":"succ"})", 0, "", false},
      {R"({"return":"succ","data":null})", 1, fallback, false},
      {R"({"return":"succ","data":null,"errinfo":"ignored"})", 1, fallback, false},
      {R"({"return":"succ","data":[null,{"page_title":"p"}]})", 0, "", true},
      {R"({"return":"fail","errinfo":"无此影片"})", 1, "The operation couldn\u2019t be completed. (无此影片 error 0.)", false},
      {R"({"return":"fail"})", 1, fallback, false},
      {R"({"return":1,"data":{}})", 1, fallback, false},
      {R"(["succ"])", 1, fallback, false},
      {"<html><h1>500 Internal Server Error</h1></html>", 1, fallback, false},
      {"", 1, fallback, false},
  };
  for (const auto& c : cases) {
    // The delegate collects outcomes across the whole loop, so without this the check for exactly
    // one outcome would fail from the second case on.
    delegate->outcomes.clear();
    // The outcome is delivered inside this call, which is why it can be checked on the next line
    // without running the loop.
    service->NetworkReturn(finished(c.body));
    ASSERT_EQ(delegate->outcomes.size(), 1u) << c.body;
    const auto& outcome = delegate->outcomes[0];
    EXPECT_EQ(outcome.state, c.state) << c.body;
    EXPECT_EQ(outcome.desc, "getInfoFromNet");
    EXPECT_EQ(outcome.error ? outcome.error->description : "", c.errorText) << c.body;
    EXPECT_EQ(bool(outcome.model), c.model) << c.body;
    // Guards the cast below, which would dereference a null pointer in the cases that yield no
    // model.
    if (c.model) {
      EXPECT_EQ(std::dynamic_pointer_cast<RoadSampleModel>(outcome.model)->title, "p");
    }
  }
}

// A list field holding something else is a bad reply, whichever model and
// field it is, and the good page in the cache stays.
TEST_F(NetWorkServiceBaseTest, AListFieldThatIsNoListIsABadReply) {
  // Each pair goes through the same class, first with a proper list and then with an object,
  // string, number or boolean in its place. For TagCloudEntity "data" itself is the list, so its
  // bad reply has a bare object there.
  struct Case { const char* returnClass; std::string good; std::string bad; };
  const std::string succ = R"({"return":"succ","data":)";
  const Case cases[] = {
      {"RoadSampleModel", succ + R"({"media_list":[{"title":"a"}]}})", succ + R"({"media_list":{"0":{"title":"a"}}}})"},
      {"RoadSampleModel", succ + R"({"media_list":[]}})", succ + R"({"media_list":"a, b"}})"},
      {"RoadSampleModel", succ + R"({"tags":["x"]}})", succ + R"({"tags":7}})"},
      {"SearchResultsEntity", succ + R"({"num":"1","lists":[{"name":"x"}]}})", succ + R"({"num":"1","lists":{}}})"},
      {"SelectivePageEntity", succ + R"({"lists":[{"type_title":"t"}]}})", succ + R"({"lists":{"a":1}}})"},
      {"TagCloudEntity", succ + R"([{"key":"k"}]})", succ + R"({"key":"k"}})"},
      {"CommentEntity", succ + R"({"content":[{"content":"c"}]}})", succ + R"({"content":true}})"},
  };
  const std::string fallback = "The operation couldn\u2019t be completed. (Connect error or Server error error 0.)";
  for (const auto& c : cases) {
    // The cases share one cache file because the address stays the same. Removing it ensures that
    // the entry read at the end was written by this case's good reply and not by the previous
    // class.
    kes::FileManager::remove(cacheFile());
    // The good reply has to come first: it fills the cache, and the bad one must then fail without
    // touching that entry.
    for (const std::string* body : {&c.good, &c.bad}) {
      delegate->outcomes.clear();
      auto transfer = finished(*body);
      transfer->returnClass = c.returnClass;
      service->NetworkReturn(transfer);
      ASSERT_EQ(delegate->outcomes.size(), 1u);
      const auto& outcome = delegate->outcomes[0];
      if (body == &c.good) {
        EXPECT_EQ(outcome.state, 0) << *body;
        ASSERT_TRUE(outcome.model) << *body;
        EXPECT_EQ(outcome.model->misfitListKey(), "");
        continue;
      }
      EXPECT_EQ(outcome.state, 1) << *body;
      EXPECT_FALSE(outcome.model) << *body;
      EXPECT_EQ(outcome.error ? outcome.error->description : "", fallback) << *body;
    }
    auto cached = service->readCacheWithFilePath(cacheFile());
    ASSERT_TRUE(cached) << c.good;
    // Compares archives, so the cached model must match one freshly loaded from the good reply's
    // "data" in whatever fields it archives, not just in its class.
    EXPECT_EQ(cached->archive(), EntityBase::createInstance(c.returnClass)->loadFromDic(
                                     Json::parse(c.good)["data"]).archive()) << "the good page stays: " << c.bad;
  }
}

// A reply nested deeper than the reader allows is a bad reply, however deep.
TEST_F(NetWorkServiceBaseTest, RepliesNestedTooDeepAreRefused) {
  const std::string fallback = "The operation couldn\u2019t be completed. (Connect error or Server error error 0.)";
  // The outer object and "data" already take two levels, so the first body is two levels past the
  // limit although it has just kMaxNestingDepth brackets. The second shows that a body far beyond
  // the limit ends in the same ordinary failure.
  for (size_t depth : {kes::JsonValue::kMaxNestingDepth, size_t{1'000'000}}) {
    delegate->outcomes.clear();
    std::string body = R"({"return":"succ","data":{"page_title":"p","extra":)" + std::string(depth, '[') +
                       std::string(depth, ']') + "}}";
    service->NetworkReturn(finished(body));
    ASSERT_EQ(delegate->outcomes.size(), 1u);
    EXPECT_EQ(delegate->outcomes[0].state, 1) << depth;
    EXPECT_EQ(delegate->outcomes[0].error ? delegate->outcomes[0].error->description : "", fallback);
    EXPECT_FALSE(kes::FileManager::exists(cacheFile()));
  }
}

// A success-shaped body under an error status is a failure and leaves the
// good entry in the cache as it was.
TEST_F(NetWorkServiceBaseTest, StatusOutsideTwoHundredsFailsAndKeepsTheCache) {
  const std::string fallback = "The operation couldn\u2019t be completed. (Connect error or Server error error 0.)";
  const std::string good = R"({"return":"succ","data":{"page_title":"good"}})";
  service->NetworkReturn(finished(good));
  // Keeps the raw bytes of the file, so that even a rewrite with different content would be
  // noticed below.
  auto cached = kes::FileManager::readFile(cacheFile());
  ASSERT_TRUE(cached);
  struct Case {
    int status;
    int state;
  };
  // The failing statuses must come before 204 and 299. Those two succeed and replace the cached
  // page "good" with "p", after which the comparison with the saved bytes would no longer hold.
  // 199 and 299 sit at the edges of the accepted range.
  for (const Case c : {Case{500, 1}, Case{404, 1}, Case{302, 1}, Case{199, 1}, Case{204, 0}, Case{299, 0}}) {
    delegate->outcomes.clear();
    auto transfer = finished(R"({"return":"succ","data":{"page_title":"p"}})");
    transfer->responseStatusCode = c.status;
    service->NetworkReturn(transfer);
    ASSERT_EQ(delegate->outcomes.size(), 1u);
    EXPECT_EQ(delegate->outcomes[0].state, c.state) << c.status;
    if (c.state == 1) {
      EXPECT_EQ(delegate->outcomes[0].error ? delegate->outcomes[0].error->description : "", fallback);
      EXPECT_FALSE(delegate->outcomes[0].model);
      EXPECT_EQ(kes::FileManager::readFile(cacheFile()), cached) << c.status;
    }
  }
}

// The order of the three replies matters: the first two must leave no file behind, so the one
// found after the third can only come from that reply.
TEST_F(NetWorkServiceBaseTest, WritesTheCacheOnlyForAModelThatWantsIt) {
  service->NetworkReturn(finished(R"({"return":"succ"})"));
  EXPECT_FALSE(kes::FileManager::exists(cacheFile())) << "success without a model";
  service->NetworkReturn(finished(R"({"return":"succ","data":{"page_title":"p"}})", /*needCache=*/false));
  EXPECT_FALSE(kes::FileManager::exists(cacheFile()));
  service->NetworkReturn(finished(R"({"return":"succ","data":{"page_title":"p"}})"));
  ASSERT_TRUE(kes::FileManager::exists(cacheFile()));
  EXPECT_EQ(kes::FileManager::deletingLastComponent(cacheFile()),
            kes::FileManager::join(kes::AppFolders::caches(), "KesHTTPCache"));
  // The reader is given just a path and no class name; the archive itself says which class to
  // build.
  auto restored = std::dynamic_pointer_cast<RoadSampleModel>(service->readCacheWithFilePath(cacheFile()));
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->title, "p");
}

// The body is a valid success on purpose. Getting no model and no cache file therefore shows that
// the state is looked at before the body.
TEST_F(NetWorkServiceBaseTest, CancelledAndFailedTransfersAreNotParsed) {
  auto cancelled = finished(R"({"return":"succ","data":{"page_title":"p"}})");
  cancelled->responseEntity->requestState = 2;
  service->NetworkReturn(cancelled);
  ASSERT_EQ(delegate->outcomes.size(), 1u);
  EXPECT_EQ(delegate->outcomes[0].state, 2);
  EXPECT_FALSE(delegate->outcomes[0].model);
  EXPECT_EQ(delegate->outcomes[0].desc, "getInfoFromNet");
  EXPECT_FALSE(kes::FileManager::exists(cacheFile()));
}

TEST_F(NetWorkServiceBaseTest, ExternFieldsAreRefilledFromTheRequestParameters) {
  class WithExtern : public EntityBase {
   public:
    // The keys name the fields wanted from the request parameters, and the nulls are placeholders.
    // "page" is found there and becomes 3; "absent" is not found and is removed rather than left
    // as null.
    WithExtern() { externFieldDict = Json{{"page", nullptr}, {"absent", nullptr}}; }
  };
  EntityBase::registerClass<WithExtern>("RoadWithExtern");
  RequestEntity transfer;
  transfer.returnClass = "RoadWithExtern";
  transfer.returnStruct = Json::object();
  transfer.requestParamDic = Json{{"page", 3}};
  auto model = service->createEntityByRequestEntity(transfer);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->externFieldDict, (Json{{"page", 3}}));
}

TEST_F(NetWorkServiceBaseTest, CacheIsFreshForLessThanTheExpiry) {
  auto holder = listRequest();
  auto& record = *holder;
  ASSERT_TRUE(service->writeCacheWithEntity(RoadSampleModel(), cacheFile()));
  auto now = kes::RunLoop::main().clock().wallNow();
  struct Case {
    int ageSeconds;
    bool fresh;
  };
  // The default expiry is 60 seconds and the limit itself is already stale: 59 is fresh, 60 is
  // not. An age of -59 is a file stamped 59 seconds ahead of the clock, which still counts as
  // fresh.
  for (const Case c : {Case{0, true}, Case{59, true}, Case{60, false}, Case{-59, true}, Case{3600, false}}) {
    ASSERT_TRUE(kes::FileManager::setModificationTime(cacheFile(), now - std::chrono::seconds(c.ageSeconds)));
    EXPECT_EQ(service->isHaveEffectCacheWithRequestEntity(record), c.fresh) << c.ageSeconds << " s";
    EXPECT_TRUE(service->isHaveCacheWithRequestEntity(record)) << "any age counts as an entry";
  }
  // `now` was read before this step, so the file stamped 55 seconds before it is 65 seconds old
  // when checked, past the expiry of 60.
  kes::RunLoop::main().advance(10);
  ASSERT_TRUE(kes::FileManager::setModificationTime(cacheFile(), now - std::chrono::seconds(55)));
  EXPECT_FALSE(service->isHaveEffectCacheWithRequestEntity(record)) << "the loop's clock moved on";
}

// The loop's clock is an hour away from the machine's: an entry written now
// must still age on the loop's clock, not be judged against the file system.
TEST_F(NetWorkServiceBaseTest, ReplyCacheAgesOnTheRunLoopsClock) {
  // Moves the loop's clock ahead before the write. If the entry kept the file system's own time,
  // it would look about an hour old and be stale at once.
  kes::RunLoop::main().advance(3600);
  service->NetworkReturn(finished(R"({"return":"succ","data":{"page_title":"p"}})"));
  ASSERT_TRUE(kes::FileManager::exists(cacheFile()));
  auto holder = listRequest();
  struct Case {
    double advance;
    bool fresh;
  };
  double age = 0;
  // These are steps and not ages: they add up to 0, 59 and 60 seconds after the write, and the
  // last one reaches the expiry.
  for (const Case c : {Case{0, true}, Case{59, true}, Case{1, false}}) {
    kes::RunLoop::main().advance(c.advance);
    age += c.advance;
    EXPECT_EQ(service->isHaveEffectCacheWithRequestEntity(*holder), c.fresh) << age << " s after the write";
  }
}

TEST_F(NetWorkServiceBaseTest, RequestWithoutParametersJoinsToItsBareAddress) {
  auto holder = listRequest();
  // A null parameter pointer is allowed and adds nothing, not even a "?", so the entry is looked
  // up under the bare address.
  holder->requestParams.reset();
  RoadSampleModel cached;
  ASSERT_TRUE(service->writeCacheWithEntity(cached, NetWorkServiceBase::cachePathOfJoinedUrl("http://h/list/")));
  EXPECT_TRUE(service->isHaveEffectCacheWithRequestEntity(*holder));
  EXPECT_TRUE(service->isHaveCacheWithRequestEntity(*holder));
  service->getInfoEntityFormLocalWithRequest(*holder);
  ASSERT_EQ(delegate->outcomes.size(), 1u);
  EXPECT_EQ(delegate->outcomes[0].state, 0);
}

TEST_F(NetWorkServiceBaseTest, LocalRoadDeliversAtOnce) {
  auto holder = listRequest();
  auto& record = *holder;
  record.assistantObj = std::string("page 2");
  service->getInfoEntityFormLocalWithRequest(record);
  ASSERT_EQ(delegate->outcomes.size(), 1u) << "no entry: delivered inside the call";
  EXPECT_EQ(delegate->outcomes[0].state, 1);
  // A missing entry is reported as state 1 without an error, unlike a bad reply from the net,
  // which carries one.
  EXPECT_FALSE(delegate->outcomes[0].error);
  EXPECT_EQ(delegate->outcomes[0].desc, "getInfoFromLocal");

  RoadSampleModel cached;
  cached.title = "from the cache";
  ASSERT_TRUE(service->writeCacheWithEntity(cached, cacheFile()));
  service->getInfoEntityFormLocalWithRequest(record);
  ASSERT_EQ(delegate->outcomes.size(), 2u);
  const auto& outcome = delegate->outcomes[1];
  EXPECT_EQ(outcome.state, 0);
  // The outcome names the request's bare address, although the entry was found under the joined
  // one.
  EXPECT_EQ(outcome.url, "http://h/list/");
  EXPECT_EQ(outcome.requestType, 15);
  EXPECT_EQ(std::dynamic_pointer_cast<RoadSampleModel>(outcome.model)->title, "from the cache");
}

// An archived model whose raw dictionary is nested until the archive is
// `depth` + 1 deep.
Json nestedInAModel(size_t depth) {
  // Starts at one level and wraps once per pass, so a depth of 3 gives {"k":{"k":{}}}. The archive
  // around it adds the last level.
  Json deep = Json::object();
  for (size_t i = 1; i < depth; ++i) deep = Json{{"k", std::move(deep)}};
  Json archived = RoadSampleModel().archive();
  archived["extra"] = std::move(deep);
  return archived;
}

TEST_F(NetWorkServiceBaseTest, DamagedOrForeignCacheFilesReadAsNoEntry) {
  auto holder = listRequest();
  auto& record = *holder;
  RoadSampleModel cached;
  std::string good = kes::KeyedArchive::encode(cached.archive());
  const std::string files[] = {
      "",                                                     // empty
      "not an archive at all",                                // foreign
      good.substr(0, good.size() / 2),                        // cut off
      kes::KeyedArchive::encode(Json{{"$class", "NoSuchEntity"}}),   // a class nobody registered
      kes::KeyedArchive::encode(Json::array({1, 2})),         // not a model
      kes::KeyedArchive::encode(nestedInAModel(kes::KeyedArchive::kMaxNestingDepth)),   // too deep
  };
  for (const auto& bytes : files) {
    delegate->outcomes.clear();
    // Writes the bytes straight to the file, since writeCacheWithEntity takes a model and could
    // not produce these contents.
    ASSERT_TRUE(kes::FileManager::writeFileAtomically(cacheFile(), bytes));
    EXPECT_FALSE(service->readCacheWithFilePath(cacheFile()));
    service->getInfoEntityFormLocalWithRequest(record);
    ASSERT_EQ(delegate->outcomes.size(), 1u);
    // To the caller, an unreadable file looks the same as no file: state 1, delivered inside the
    // call.
    EXPECT_EQ(delegate->outcomes[0].state, 1);
  }
}

TEST_F(NetWorkServiceBaseTest, RequestWithoutAddressIsNotSent) {
  auto holder = listRequest();
  auto& record = *holder;
  record.requestUrl.clear();
  EXPECT_EQ(service->getInfoEntityFromNetWithRequest(record), "");
  service->getInfoEntityFormLocalWithRequest(record);
  // Neither road calls the delegate here, whereas a mere cache miss does deliver an outcome. A
  // caller without an address must not wait for one.
  EXPECT_TRUE(delegate->outcomes.empty());
  EXPECT_FALSE(service->isHaveCacheWithRequestEntity(record));
}

TEST_F(NetWorkServiceBaseTest, ServicesAreFoundByRegisteredName) {
  // The base class's name leads to the shared instance, while an unregistered name gives null,
  // which callers have to check for.
  EXPECT_EQ(NetWorkServiceBase::serviceWithClassName("NetWorkServiceBase"), service);
  EXPECT_FALSE(NetWorkServiceBase::serviceWithClassName("NoSuchService"));
  struct RoadService : NetWorkServiceBase {};
  // The factory runs on each lookup, so state kept in a subclass instance is not shared between
  // two lookups.
  NetWorkServiceBase::registerServiceClass("RoadService", [] { return std::make_shared<RoadService>(); });
  auto a = NetWorkServiceBase::serviceWithClassName("RoadService");
  EXPECT_TRUE(std::dynamic_pointer_cast<RoadService>(a));
  EXPECT_NE(a, NetWorkServiceBase::serviceWithClassName("RoadService")) << "a subclass makes one per request";
}

}  // namespace
