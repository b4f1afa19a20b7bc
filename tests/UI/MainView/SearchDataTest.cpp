// The search models and distributors: how the results, tips and hot words
// are read from the server's JSON, and the requests against the fixture
// service.
#include <gtest/gtest.h>

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/DataCenterRequestEntity.h"
#include "Classes/DataCenter/DistributeBase.h"
#include "Classes/Utility/KesServerSettings.h"
#include "Classes/DataCenter/KestrovaDataCenter.h"
#include "Classes/DataCenter/NetWorkServiceBase.h"
#include "Classes/DataCenter/RequestDelegate.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/DataCenter/RequestEntity.h"
#include "Classes/UI/MainView/Model/SearchKeyWordDistribute.h"
#include "Classes/UI/MainView/Model/SearchKeyWordEntity.h"
#include "Classes/UI/MainView/Model/SearchKeyWordItemEntity.h"
#include "Classes/UI/MainView/Model/SearchResultDistribute.h"
#include "Classes/UI/MainView/Model/SearchResultItemEntity.h"
#include "Classes/UI/MainView/Model/SearchResultsEntity.h"
#include "Classes/UI/MainView/Model/TagCloudDistribute.h"
#include "Classes/UI/MainView/Model/TagCloudEntity.h"
#include "Classes/UI/MainView/Model/TagCloudItemEntity.h"
#include "tests/support/ChannelTestSupport.h"

namespace {

using channeltest::queryValue;
using channeltest::requestsTo;
using kes::Json;

TEST(SearchModels, ResultsConvertNumbersToTextAndKeepOnlyListsThatStartWithAnObject) {
  SearchResultsEntity results;
  results.loadFromDic(Json::parse(R"({"num": 42, "pagenum": 7, "lists": [
      {"mid": 10001, "cname": "赤焰行动", "votenum": 82915, "director": ["江嘉禾"], "year": "", "mtype": "电影"},
      "text"]})"));
  EXPECT_EQ(results.num, "42");
  EXPECT_EQ(results.pageNum, "7");
  // The first element decides for the whole list. Because it is an object, the bare "text" is
  // converted too and becomes an entry with empty fields, so the entries keep the positions they
  // had in the reply.
  ASSERT_EQ(results.lists.size(), 2u) << "every element converts once the first is an object";
  auto first = results.lists[0];
  ASSERT_TRUE(first);
  EXPECT_EQ(first->mid, "10001");
  EXPECT_EQ(first->voteNum, "82915");
  EXPECT_EQ(first->director, Json::array({"江嘉禾"}));
  EXPECT_EQ(results.lists[1]->mid, "");

  struct Case {
    const char* payload;
  };
  // The second payload does contain an object, but behind a string, so the whole list is rejected.
  // The two counters are still read, which shows that a bad list does not stop the rest from
  // loading.
  const Case noList[] = {{R"({"num": "0", "pagenum": "0", "lists": []})"},
                         {R"({"num": "0", "pagenum": "0", "lists": ["text", {"mid": "a"}]})"}};
  for (const auto& c : noList) {
    SearchResultsEntity empty;
    empty.loadFromDic(Json::parse(c.payload));
    EXPECT_TRUE(empty.lists.empty()) << c.payload;
    EXPECT_EQ(empty.num, "0");
    EXPECT_EQ(empty.pageNum, "0");
  }
}

TEST(SearchModels, TipsAndHotWordsAreReadFromABareArrayOnly) {
  struct Case {
    const char* payload;
    size_t want;
  };
  // Both models follow the same rule, so one table serves for both. An array wrapped in an object
  // gives nothing, and neither does an array that starts with a string. Nulls are skipped and do
  // not count as the first element, so [null, object, null] yields one entry.
  const Case cases[] = {
      {R"([{"type": "staff", "key": "叶知秋", "extra": [5]}, {"type": "title", "key": "寒江天涯", "extra": []}])", 2},
      {"[]", 0},
      {"{}", 0},
      {R"({"list": [{"type": "title", "key": "x"}]})", 0},
      {R"(["text", {"key": "x"}])", 0},
      {R"([null, {"key": "x"}, null])", 1},
  };
  for (const auto& c : cases) {
    SearchKeyWordEntity tips;
    tips.loadFromDic(Json::parse(c.payload));
    EXPECT_EQ(tips.list.size(), c.want) << c.payload;
    TagCloudEntity cloud;
    cloud.loadFromDic(Json::parse(c.payload));
    EXPECT_EQ(cloud.list.size(), c.want) << c.payload;
  }
  SearchKeyWordEntity tips;
  tips.loadFromDic(Json::parse(cases[0].payload));
  auto staff = tips.list[0];
  ASSERT_TRUE(staff);
  EXPECT_EQ(staff->type, "staff");
  // The extra values stay as raw JSON, so the number 5 is not turned into text.
  EXPECT_EQ(staff->extra, Json::array({5}));
}

TEST(SearchModels, TheServiceBuildsAnEmptyTipsModelFromAnObjectPayload) {
  RequestEntity request;
  request.returnClass = "SearchKeyWordEntity";
  // An object is not the array this model reads from, yet the result must be an empty model and
  // not a null pointer, so that callers can read its list.
  request.returnStruct = Json::object();
  // The model class is picked by name and returned through a base pointer; the cast yields null if
  // another class was built.
  auto model = std::dynamic_pointer_cast<SearchKeyWordEntity>(
      NetWorkServiceBase::sharedInstance()->createEntityByRequestEntity(request));
  ASSERT_TRUE(model);
  EXPECT_TRUE(model->list.empty());
}

using SearchDistributeTest = channeltest::NetworkTest;

TEST_F(SearchDistributeTest, ASecondSearchCancelsTheFirstAndOnlyTheSecondBringsResults) {
  auto distribute = std::make_shared<SearchResultDistribute>();
  distribute->reloadDelegate = screen;
  distribute->requestSearchResultWithKey("叶", 1, 6, "all");
  // The run loop does not turn between the two calls, so the first search is still waiting when
  // the second replaces it.
  distribute->requestSearchResultWithKey("叶", 2, 6, "all");
  ASSERT_TRUE(waitForAnswers(2));
  // The cancelled search is reported too, and first. A screen therefore has to tell a
  // cancellation, returnType 2, from a result, returnType 0, instead of taking any answer as the
  // end of the search.
  EXPECT_EQ(screen->received[0]->dataType, 9);
  EXPECT_EQ(screen->received[0]->returnType, 2);
  EXPECT_EQ(screen->received[0]->returnErrorStr, "请求已经取消");
  EXPECT_EQ(screen->received[1]->returnType, 0);
  ASSERT_TRUE(distribute->searchResultEntity);
  EXPECT_EQ(distribute->keyPgae, "2");
  EXPECT_FALSE(distribute->searchResultEntity->lists.empty());

  auto sent = requestsTo("/search/");
  ASSERT_FALSE(sent.empty());
  // Only the last request is inspected, since the cancelled one may or may not have reached the
  // service.
  EXPECT_EQ(queryValue(sent.back(), "key"), "叶");
  EXPECT_EQ(queryValue(sent.back(), "page"), "2");
  EXPECT_EQ(queryValue(sent.back(), "pagesize"), "6");
  EXPECT_EQ(queryValue(sent.back(), "type"), "all");
  EXPECT_EQ(queryValue(sent.back(), "cli"), "ipad");
}

TEST_F(SearchDistributeTest, AFailedSearchKeepsTheLastResultsAndBadArgumentsAskNothing) {
  auto distribute = std::make_shared<SearchResultDistribute>();
  distribute->reloadDelegate = screen;
  distribute->requestSearchResultWithKey("叶", 3, 1, "all");
  ASSERT_TRUE(waitForAnswers(1));
  ASSERT_TRUE(distribute->searchResultEntity);
  EXPECT_EQ(distribute->keyPgae, "3");

  channeltest::fixture().fault("/search/", "status500");
  distribute->requestSearchResultWithKey("叶", 4, 1, "all");
  ASSERT_TRUE(waitForAnswers(2));
  EXPECT_EQ(screen->received[1]->returnType, 1);
  EXPECT_TRUE(distribute->searchResultEntity);
  // The page is recorded only when results arrive. After page 4 fails it still says "3", which
  // matches the results that are kept.
  EXPECT_EQ(distribute->keyPgae, "3");

  size_t asked = requestsTo("/search/").size();
  // One bad argument at a time: no key, a negative page and a page size of zero.
  distribute->requestSearchResultWithKey(std::nullopt, 1, 6, "all");
  distribute->requestSearchResultWithKey("叶", -1, 6, "all");
  distribute->requestSearchResultWithKey("叶", 1, 0, "all");
  // That nothing was sent can only be seen after giving a stray request time to arrive.
  kes::RunLoop::main().runFor(0.2);
  EXPECT_EQ(requestsTo("/search/").size(), asked);
  // The rejected calls do not answer the delegate either, so a screen must not wait for a reply
  // after them.
  EXPECT_EQ(screen->received.size(), 2u);
}

TEST_F(SearchDistributeTest, TipsAndHotWordsArriveFromTheirPaths) {
  auto tips = std::make_shared<SearchKeyWordDistribute>();
  tips->reloadDelegate = screen;
  tips->requestSearchTipWithKey("叶", "6");
  auto cloud = std::make_shared<TagCloudDistribute>();
  cloud->reloadDelegate = screen;
  cloud->requestHotTips();
  ASSERT_TRUE(waitForAnswers(2));
  // The second ask goes out after the first two answers are in, so both hot-word requests complete
  // and their addresses can be compared.
  cloud->requestHotTips();
  ASSERT_TRUE(waitForAnswers(3));
  ASSERT_TRUE(tips->keyWordEntity);
  EXPECT_FALSE(tips->keyWordEntity->list.empty());
  ASSERT_TRUE(cloud->tagCloudEntity);
  ASSERT_FALSE(cloud->tagCloudEntity->list.empty());
  EXPECT_FALSE(cloud->tagCloudEntity->list[0]->key.empty());

  auto sentTips = requestsTo("/search/tip/");
  ASSERT_EQ(sentTips.size(), 1u);
  EXPECT_EQ(queryValue(sentTips[0], "size"), "6");
  auto sentCloud = requestsTo("/tagcloud/");
  ASSERT_EQ(sentCloud.size(), 2u);
  // The "rand" value is new for each ask, which makes two otherwise equal addresses differ.
  EXPECT_NE(queryValue(sentCloud[0], "rand"), queryValue(sentCloud[1], "rand"));
}

// What a request's delegate heard, one entry per reply.
struct ReplyRecorder : RequestDelegate {
  struct Reply {
    int state;
    std::string desc;
    std::any returnObj;
    bool hasError;
  };
  std::vector<Reply> replies;
  // The fields are copied out because the response is only lent for the duration of this call.
  void RequestFinish(const ResponseEntity& response) override {
    replies.push_back({response.requestState, response.requestDesc, response.returnObj, response.error.has_value()});
  }
};

// The raw-payload service, named by its class as a builder would name it.
TEST_F(SearchDistributeTest, TheRawPayloadServiceHandsBackTheTipsArrayItself) {
  auto recorder = std::make_shared<ReplyRecorder>();
  auto ask = [&] {
    // The parameters are filled in before the record is built from the request; the address and
    // the class names are then set on the record itself.
    auto request = DistributeBase::createBaseRequestWithRequestType(10, 3, recorder);
    (*request->requestParams)["key"] = "叶";
    (*request->requestParams)["size"] = "6";
    DataCenterRequestEntity record(*request);
    record.requestUrl = KesServerSettings::shared().baseAddress(KesServerSettings::Role::JsonFrontEnd) + "/search/tip/";
    record.serviceClass = "SearchKeyWordService";
    record.returnClass = "SearchKeyWordEntity";
    KestrovaDataCenter::sharedInstance().askInfoWithRequestEntity(record);
  };
  ask();
  ASSERT_TRUE(waitFor([&] { return recorder->replies.size() == 1; }));
  const auto& reply = recorder->replies[0];
  EXPECT_EQ(reply.state, 0);
  EXPECT_EQ(reply.desc, "") << "no request description";
  // The pointer form of any_cast gives null for any other type instead of throwing, so a model in
  // place of the JSON shows up as a failed assertion. The request names a return class, but this
  // service does not build it.
  const auto* tips = std::any_cast<Json>(&reply.returnObj);
  ASSERT_TRUE(tips) << "the payload itself, not a model";
  ASSERT_TRUE(tips->is_array());
  ASSERT_FALSE(tips->empty());
  EXPECT_TRUE((*tips)[0].contains("key"));

  channeltest::fixture().fault("/search/tip/", "badEnvelope");
  // The second reply is appended to the same vector and may move its elements, so "reply" and
  // "tips" must not be used from here on.
  ask();
  ASSERT_TRUE(waitFor([&] { return recorder->replies.size() == 2; }));
  // A broken envelope still brings an answer, but with no object and no error. A receiver of this
  // service has to test the object itself to notice the failure.
  EXPECT_FALSE(recorder->replies[1].returnObj.has_value());
  EXPECT_FALSE(recorder->replies[1].hasError) << "it sets no error text";
}

}  // namespace
