// The filter-menu reply records and the request of type 12.
#include <gtest/gtest.h>

#include "Classes/DataCenter/DataCenterRequestEntity.h"
#include "Classes/DataCenter/KestrovaDataCenter.h"
#include "Classes/DataCenter/RequestDelegate.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/UI/MainView/Filter/FilterDistribute.h"
#include "Classes/UI/MainView/Filter/FilterService.h"
#include "Classes/UI/MainView/Filter/KesFilterMenuItemEntity.h"
#include "Classes/UI/MainView/Filter/KesFilterResponseDataEntity.h"
#include "Classes/UI/MainView/Filter/KesFilterSortItemEntity.h"
#include "tests/UI/MainView/FilterMenuTestSupport.h"

namespace {

using filtertest::fixture;
using filtertest::menuFromReply;
using filtertest::waitFor;
using kes::Json;

// Checks how filter-menu replies become records, and how a menu gets from a request to its
// receiver. The record tests parse JSON directly; the distributor tests send real requests to the
// fixture service and turn the main loop until the receiver has its answer. Source type 3 asks the
// service and source type 1 only the cache, so a cache test has to make a network request first or
// expect no model. Menus are compared through their reply form, because two equal menus are still
// different objects.
std::vector<std::string> keysOf(const KesFilterSortItemEntity::MenuItems& items) {
  std::vector<std::string> keys;
  for (const auto& item : items) keys.push_back(item ? item->key : "<null>");
  return keys;
}

// Everything a menu holds, in reply form, to compare two menus whole.
Json wholeMenu(const KesFilterResponseDataEntity& menu) {
  Json content = Json::object();
  for (const auto& [typeKey, item] : menu.content) content[typeKey] = item->replyForm();
  // A menu without a channel item gives a JSON null here, so it never compares equal to a menu
  // that has one.
  Json channel = menu.channelMenuItem ? menu.channelMenuItem->replyForm() : Json();
  return Json{{"content", content}, {"sort", menu.sort}, {"channelMenuItem", channel}};
}

TEST(KesFilterResponseDataEntity, ReadsTypesChoicesAndMappingsInReplyOrder) {
  auto menu = menuFromReply(Json::parse(R"({
    "content": {
      "region": {"type_title": "地区", "list": [{"key": "all", "title": "全部"}, {"key": "cn", "title": "内地"}]},
      "cate": {"type_title": 7, "list": [{"key": 12, "title": " 动作 "}, "not a choice"],
               "mapping": {"cn": [{"key": "all", "title": "全部"}, {"key": "wuxia", "title": "武侠"}],
                           "hk": "not a list"}},
      "rdate": {"type_title": "年代", "list": {"key": "all"}}
    },
    "sort": ["region", "cate"]})"));

  EXPECT_EQ(menu->sortKeys(), (std::vector<std::string>{"region", "cate"}));
  // "rdate" is held although "sort" does not name it: content decides which types exist, sort only
  // lists keys in order.
  ASSERT_EQ(menu->content.size(), 3u);
  EXPECT_EQ(menu->sortItem("region")->type_title, "地区");
  EXPECT_EQ(keysOf(menu->sortItem("region")->list), (std::vector<std::string>{"all", "cn"}));

  auto cate = menu->sortItem("cate");
  // Numbers are accepted where text is expected and become their digits, both for this title and
  // for the choice key 12 below.
  EXPECT_EQ(cate->type_title, "7");
  EXPECT_EQ(keysOf(cate->list), (std::vector<std::string>{"12", ""}));   // a non-object is an empty choice
  // Spaces around a title are cut off on reading.
  EXPECT_EQ(cate->list[0]->title, "动作");
  ASSERT_EQ(cate->mapping.size(), 1u);                                      // "hk" skipped
  EXPECT_EQ(keysOf(cate->mapping.at("cn")), (std::vector<std::string>{"all", "wuxia"}));

  EXPECT_TRUE(menu->sortItem("rdate")->list.empty());   // a list that is no array
}

TEST(KesFilterResponseDataEntity, ContentThatIsEmptyOrNoObjectGivesNoTypes) {
  // The second reply names "x" in its sort list without any content for it, which must not create
  // a type.
  for (const char* reply : {R"({"content": {}, "sort": []})", R"({"content": [1, 2], "sort": ["x"]})"}) {
    auto menu = menuFromReply(Json::parse(reply));
    EXPECT_TRUE(menu->content.empty()) << reply;
  }
}

TEST(KesFilterResponseDataEntity, ArchiveRestoresTheSameMenu) {
  auto menu = menuFromReply(Json::parse(R"({
    "content": {"cate": {"type_title": "类型", "list": [{"key": "all", "title": "全部"}],
                         "mapping": {"cn": [{"key": "all", "title": "全部"}, {"key": "wuxia", "title": "武侠"}]}}},
    "sort": ["cate"], "channelMenuItem": {"key": "tv", "title": "电视剧"}})"));
  // Without this check a channel item lost in reading would be null in both menus, and the
  // comparison below would still pass.
  ASSERT_TRUE(menu->channelMenuItem);
  EXPECT_EQ(menu->channelMenuItem->title, "电视剧");
  // unarchive returns the base class, so the cast also proves that the archive brought back the
  // right record class.
  auto restored = std::dynamic_pointer_cast<KesFilterResponseDataEntity>(EntityBase::unarchive(menu->archive()));
  ASSERT_TRUE(restored);
  EXPECT_EQ(wholeMenu(*restored), wholeMenu(*menu));
  EXPECT_NE(restored->channelMenuItem, menu->channelMenuItem) << "a copy, not the same record";
}

// A distributor whose reloads are written down.
struct MenuReceiver : UIReloadDataDelegate {
  std::vector<std::shared_ptr<FilterDisToUIDelegateEntity>> received;
  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override {
    // An entity of another class is stored as null but still counted, so the tests check the
    // number of answers and the model separately.
    received.push_back(std::dynamic_pointer_cast<FilterDisToUIDelegateEntity>(entity));
  }
};

// Uses the real clock because the fixture service answers over a real connection. Each test gets
// its own receiver and home, and the fixture is reset before the first request.
class FilterDistributeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kes::RunLoop::main().bindToCurrentThread();
    kes::RunLoop::main().useRealClock();
    fixture().reset();
  }
  // Gives work still queued on the main loop a moment to finish while this test's receiver exists.
  void TearDown() override { kes::RunLoop::main().runFor(0.05); }

  // Asks as the menu manager does: a new distributor, no reference kept.
  void ask(const std::string& channelKey, int sourceType) {
    auto distribute = std::make_shared<FilterDistribute>();
    // The receiver and the channel key have to be set before the request, since a cache-only ask
    // answers inside that call. The local distributor is gone when ask returns, so a network
    // request has to keep it alive until the reply.
    distribute->reloadDelegate = receiver;
    distribute->channelKey = channelKey;
    distribute->requestFilterMenuWith(sourceType);
  }
  bool received(size_t n) { return waitFor([&] { return receiver->received.size() >= n; }); }

  filtertest::TemporaryHome home;
  std::shared_ptr<MenuReceiver> receiver = std::make_shared<MenuReceiver>();
};

TEST_F(FilterDistributeTest, NetworkMenuIsCachedAndTheCacheOnlyAskAnswersInsideTheCall) {
  ask("tv", 3);
  ASSERT_TRUE(received(1));
  auto fromNet = receiver->received[0]->kesFilterResponseDataEntity;
  ASSERT_TRUE(fromNet);
  EXPECT_EQ(receiver->received[0]->channelKey, "tv");
  EXPECT_EQ(receiver->received[0]->dataType, 12);
  // Makes sure the menu has nested mappings, so that the comparison with the cached copy is not
  // made on a trivial menu.
  EXPECT_FALSE(fromNet->sortItem("cate")->mapping.empty());

  ask("tv", 1);
  ASSERT_EQ(receiver->received.size(), 2u);   // no turn of the loop needed
  auto fromCache = receiver->received[1]->kesFilterResponseDataEntity;
  ASSERT_TRUE(fromCache);
  EXPECT_EQ(wholeMenu(*fromCache), wholeMenu(*fromNet));
  // Still one request after two asks: the second never reached the service.
  EXPECT_EQ(filtertest::requestsTo("/list/tags").size(), 1u);
}

TEST_F(FilterDistributeTest, NothingCachedHandsOverNoModel) {
  ask("movie", 1);
  // An empty cache is answered too, and at once. The receiver learns of it from the missing model,
  // and the channel key still tells which ask it belongs to.
  ASSERT_EQ(receiver->received.size(), 1u);
  EXPECT_FALSE(receiver->received[0]->kesFilterResponseDataEntity);
  EXPECT_EQ(receiver->received[0]->returnType, 0);
  EXPECT_EQ(receiver->received[0]->channelKey, "movie");
}

TEST_F(FilterDistributeTest, SportTypesAskTheVideoPathWithVideotype) {
  struct Case { const char* channel; const char* path; const char* key; const char* absentKey; };
  const Case cases[] = {
      {"sport", "/video/tags", "videotype", "type"},
      {"entertainments", "/video/tags", "videotype", "type"},
      {"tv", "/list/tags", "type", "videotype"},
  };
  for (const auto& c : cases) {
    // Both resets are needed in each round: old requests would spoil the count of one, and an old
    // answer would end the wait before the new reply.
    fixture().reset();
    receiver->received.clear();
    ask(c.channel, 3);
    ASSERT_TRUE(received(1)) << c.channel;
    EXPECT_TRUE(receiver->received[0]->kesFilterResponseDataEntity) << c.channel;
    auto sent = filtertest::requestsTo(c.path);
    ASSERT_EQ(sent.size(), 1u) << c.channel;
    bool present = false;
    EXPECT_EQ(filtertest::queryValue(sent[0], c.key, &present), c.channel);
    EXPECT_TRUE(present) << c.channel;
    // Called only for present, which it sets to false before searching, so the true from the call
    // above does not linger.
    filtertest::queryValue(sent[0], c.absentKey, &present);
    EXPECT_FALSE(present) << c.channel << " also sent " << c.absentKey;
  }
}

TEST_F(FilterDistributeTest, TwoAsksForOneChannelAreBothAnswered) {
  ask("movie", 3);
  ask("movie", 3);
  ASSERT_TRUE(received(2));
  EXPECT_TRUE(receiver->received[0]->kesFilterResponseDataEntity);
  EXPECT_TRUE(receiver->received[1]->kesFilterResponseDataEntity);
  // Two equal asks in flight are not merged into one request.
  EXPECT_EQ(filtertest::requestsTo("/list/tags").size(), 2u);
}

TEST_F(FilterDistributeTest, FailedRequestIsHandedOverWithoutModel) {
  fixture().fault("/list/tags", "status500");
  ask("variety", 3);
  ASSERT_TRUE(received(1));
  EXPECT_FALSE(receiver->received[0]->kesFilterResponseDataEntity);
  // The same pair of values as for an empty cache, so a receiver cannot tell the two cases apart
  // by the model and returnType.
  EXPECT_EQ(receiver->received[0]->returnType, 0);
}

// The service that names the channel in its menu, named by its class as a
// builder would name it.
TEST_F(FilterDistributeTest, TheNamingServiceAddsTheChannelItemOnceAndTheCacheKeepsIt) {
  struct Recorder : RequestDelegate {
    std::vector<std::shared_ptr<KesFilterResponseDataEntity>> menus;
    void RequestFinish(const ResponseEntity& response) override {
      menus.push_back(response.returnModel<KesFilterResponseDataEntity>());
    }
  };
  auto recorder = std::make_shared<Recorder>();
  auto request = DistributeBase::createBaseRequestWithRequestType(12, 3, recorder);
  (*request->requestParams)["type"] = "movie";
  DataCenterRequestEntity record(*request);
  record.requestUrl = KestrovaDataCenter::frontEndWithPort() + "/list/tags";
  // Service and record class are given as text, so a misspelt name shows up only at run time.
  record.serviceClass = "FilterService";
  record.returnClass = "KesFilterResponseDataEntity";
  KestrovaDataCenter::sharedInstance().askInfoWithRequestEntity(record);
  ASSERT_TRUE(waitFor([&] { return !recorder->menus.empty(); }));
  // The wait above ends with the first menu. This extra time lets a second call arrive, which the
  // count below would then catch.
  kes::RunLoop::main().runFor(0.05);

  ASSERT_EQ(recorder->menus.size(), 1u) << "the delegate hears of the reply once";
  auto menu = recorder->menus[0];
  ASSERT_TRUE(menu);
  EXPECT_FALSE(menu->content.empty());
  ASSERT_TRUE(menu->channelMenuItem);
  // The request asked for "movie" and the item still says "tv", so it must not be read as the
  // channel asked for.
  EXPECT_EQ(menu->channelMenuItem->key, "tv");
  EXPECT_EQ(menu->channelMenuItem->title, "电视剧");

  ask("movie", 1);   // the same address, from the reply cache
  ASSERT_EQ(receiver->received.size(), 1u);
  auto cached = receiver->received[0]->kesFilterResponseDataEntity;
  ASSERT_TRUE(cached);
  // The comparison includes the channel item, so the cache holds the menu as it was after the item
  // had been added, although this ask names no service itself.
  EXPECT_EQ(wholeMenu(*cached), wholeMenu(*menu));
}

}  // namespace
