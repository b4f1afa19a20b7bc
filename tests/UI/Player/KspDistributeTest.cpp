/*
 * Checks a ksp answer on its way from JSON to the screen. modelOf feeds parsed JSON through
 * KspServiceBase to get a KspEntity, and the first two tests look at that model alone. The fixture
 * tests then hand a ResponseEntity straight to KspDistribute, or let loadKspData send a real
 * request to the fixture service. Both ways end in screen->received, so waitForAnswers has to
 * succeed before an answer is read by its index.
 */
#include "Classes/UI/Player/KspDistribute.h"

#include "Classes/DataCenter/RequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/UI/Player/KspContentEntity.h"
#include "Classes/UI/Player/KspEntity.h"
#include "Classes/UI/Player/KspServiceBase.h"
#include "tests/support/ChannelTestSupport.h"

namespace {

using channeltest::fixture;
using channeltest::NetworkTest;
using channeltest::queryValue;
using channeltest::requestsTo;

// The cast gives null both when the service builds no entity and when it builds one of another
// type, so callers test the pointer first.
std::shared_ptr<KspEntity> modelOf(const kes::Json& data) {
  RequestEntity request;
  request.returnStruct = data;
  return std::dynamic_pointer_cast<KspEntity>(KspServiceBase().createEntityByRequestEntity(request));
}

std::vector<std::string> urlsOf(const KspEntity& model) {
  std::vector<std::string> urls;
  for (const auto& entry : model.dataLists) urls.push_back(entry->url);
  return urls;
}

// Any array yields a model, even an empty one; an object, a string or null yields none. Inside an
// array the items that are not dictionaries are skipped, so [7,"x",{"name":"only"},null] leaves
// one entry, whose missing url reads as "".
TEST(KspServiceBase, BuildsEntriesFromTheDictionariesOfAnArray) {
  struct Case { const char* data; bool model; std::vector<std::string> urls; };
  const Case cases[] = {
      {R"([{"name":"a","url":"http://h/1"},{"name":"b","url":"http://h/2"},{"url":"http://h/3"}])", true,
       {"http://h/1", "http://h/2", "http://h/3"}},
      {R"([7,"x",{"name":"only"},null])", true, {""}},
      {R"([])", true, {}},
      {R"({"name":"a","url":"http://h/1"})", false, {}},
      {R"("text")", false, {}},
      {R"(null)", false, {}},
  };
  for (const auto& c : cases) {
    auto model = modelOf(kes::Json::parse(c.data));
    ASSERT_EQ(model != nullptr, c.model) << c.data;
    if (model) {
      EXPECT_EQ(urlsOf(*model), c.urls) << c.data;
    }
  }
}

TEST(KspEntity, NullKeepsTheListAndAnythingElseReplacesIt) {
  KspEntity model;
  model.setDataLists(kes::Json::parse(R"([{"url":"http://h/1"}])"));
  model.setDataLists(nullptr);
  EXPECT_EQ(model.firstUrl(), "http://h/1");
  // A number is no list, yet it still replaces the old one: the entry from above is gone and
  // firstUrl has nothing to return.
  model.setDataLists(kes::Json::parse(R"(5)"));
  EXPECT_EQ(model.firstUrl(), std::nullopt);
}

// Calls RequestFinish directly, so state and model can be combined freely without a request; with
// a null model returnObj is left as ResponseEntity made it.
struct KspDistributeTest : NetworkTest {
  static void finish(KspDistribute& distribute, int state, std::shared_ptr<EntityBase> model) {
    ResponseEntity response;
    response.requestType = KspDistribute::kRequestType;
    response.requestState = state;
    if (model) response.returnObj = model;
    distribute.RequestFinish(response);
  }
};

TEST_F(KspDistributeTest, KeepsTheModelOfASuccessAndTellsTheScreen) {
  auto distribute = make<KspDistribute>();
  finish(*distribute, 0, modelOf(kes::Json::parse(
                                          R"([{"url":"http://h/first"},{"url":"http://h/2"},{"url":"http://h/3"}])")));
  ASSERT_TRUE(waitForAnswers(1));
  EXPECT_EQ(screen->received[0]->dataType, 26);
  EXPECT_EQ(screen->received[0]->returnType, 0);
  ASSERT_TRUE(distribute->kspEntity);
  EXPECT_EQ(distribute->kspEntity->firstUrl(), "http://h/first");

  finish(*distribute, 1, nullptr);
  // The counts are running totals, since received is not cleared between the three answers.
  ASSERT_TRUE(waitForAnswers(2));
  EXPECT_EQ(screen->received[1]->returnType, 1);
  EXPECT_TRUE(distribute->kspEntity) << "a failure keeps the earlier model";

  finish(*distribute, 0, nullptr);
  ASSERT_TRUE(waitForAnswers(3));
  EXPECT_FALSE(distribute->kspEntity) << "a success without a model clears it";
}

TEST_F(KspDistributeTest, SendsTheLinkWithTheStandardParametersJoinedByItsRule) {
  struct Case { std::string link; std::optional<std::string> own; };
  // One link without a query and one that has its own, because the added parameters must be joined
  // differently. x has to come back as exactly "1", not with the added text stuck to it.
  const Case cases[] = {{"/ksp/plain", std::nullopt}, {"/ksp/query?x=1", "1"}};
  for (const auto& c : cases) {
    fixture().reset();
    // Emptied so that waitForAnswers(1) waits for this round's answer and not the last one's.
    screen->received.clear();
    auto distribute = make<KspDistribute>();
    distribute->loadKspData(fixture().baseUrl() + c.link);
    ASSERT_TRUE(waitForAnswers(1)) << c.link;
    EXPECT_EQ(screen->received[0]->returnType, 1) << "the fixture does not serve ksp links";
    // Without a '?' find returns npos and substr keeps the whole link.
    auto sent = requestsTo(c.link.substr(0, c.link.find('?')));
    ASSERT_EQ(sent.size(), 1u) << c.link;
    EXPECT_EQ(queryValue(sent[0], "x"), c.own) << c.link;
    EXPECT_EQ(queryValue(sent[0], "cli"), "ipad") << c.link;
    EXPECT_EQ(queryValue(sent[0], "ver"), "1.2.2.2") << c.link;
    EXPECT_EQ(queryValue(sent[0], "jk"), "0573") << c.link;
    // Three standard parameters, plus x where the link brought it: nothing is lost, doubled or
    // added.
    EXPECT_EQ(sent[0]["query"].size(), c.own ? 4u : 3u) << c.link;
  }
}

}  // namespace
