// The distributors of the highlights page and the channel lists against the
// fixture service and the reply cache: where each request goes, what it
// sends, and what is kept.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/UI/MainView/Model/ListPageSportTypeDistribute.h"
#include "Classes/UI/MainView/Model/ListPageSportTypeEntity.h"
#include "Classes/UI/MainView/Model/ListPageTVTypeDistribute.h"
#include "Classes/UI/MainView/Model/ListPageTVTypeEntity.h"
#include "Classes/UI/MainView/Model/ResourceOpenRecorder.h"
#include "Classes/UI/MainView/Model/SelectivePageDistribute.h"
#include "Classes/UI/MainView/Model/SelectivePageEntity.h"
#include "tests/support/ChannelTestSupport.h"

namespace {

using channeltest::queryValue;
using channeltest::requestsTo;
using kes::Json;

class ChannelPageDistributeTest : public channeltest::NetworkTest {
 protected:
  // A TV-type dictionary as the channel table makes it, without "udate".
  static Json tvPage(const std::string& page) {
    // The values are text, the page number too, as they go into the query string.
    return {{"region", "all"}, {"cate", "all"},      {"rdate", "all"}, {"karma", "all"},
            {"order", "pl"},   {"page", page},       {"pagesize", "15"}, {"type", "tv"}};
  }
};

TEST_F(ChannelPageDistributeTest, HighlightsComeFromTheNetworkAndThenFromTheCacheWhenOffline) {
  auto distribute = make<SelectivePageDistribute>();
  EXPECT_FALSE(distribute->hasCache());
  distribute->loadSelectivePageData(0);
  // The number is the total of answers since the test began, so a second load waits for 2 and
  // reads index 1.
  ASSERT_TRUE(waitForAnswers(1));
  EXPECT_EQ(screen->received[0]->returnType, 0);
  // In this test 2 marks an answer from the network; the offline load below gives 1 for the reply
  // cache.
  EXPECT_EQ(screen->received[0]->dataSourceType, 2);

  auto sent = requestsTo("/");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(queryValue(sent[0], "src"), "wonder");
  EXPECT_EQ(queryValue(sent[0], "type"), "all");
  EXPECT_EQ(queryValue(sent[0], "jk"), "0573");

  // The page total of the highlights equals the number of titles, one for each section.
  EXPECT_EQ(distribute->getPageSum(), 7);
  auto titles = distribute->getTitleList();
  ASSERT_TRUE(titles);
  ASSERT_EQ(titles->size(), 7u);
  EXPECT_EQ(titles->front(), "今日推荐");
  EXPECT_EQ(titles->back(), "娱乐资讯");
  EXPECT_TRUE(distribute->hasCache());

  channeltest::forceNetwork(false);
  // Drops the pages held in memory but not the stored reply. The title list is gone afterwards, so
  // titles found after the next load must have been read from the cache.
  distribute->clearAllPageData();
  EXPECT_FALSE(distribute->getTitleList());
  distribute->loadSelectivePageData(0);
  ASSERT_TRUE(waitForAnswers(2));
  EXPECT_EQ(screen->received[1]->returnType, 0);
  EXPECT_EQ(screen->received[1]->dataSourceType, 1);
  EXPECT_EQ(requestsTo("/").size(), 1u) << "offline asks the reply cache only";
  EXPECT_EQ(distribute->getPageSum(), 7);
}

TEST_F(ChannelPageDistributeTest, OfflineWithoutACachedReplyTheCacheOnlyRequestFails) {
  // Set before the first load, so no reply could have been stored that would answer it.
  channeltest::forceNetwork(false);
  auto distribute = make<SelectivePageDistribute>();
  EXPECT_FALSE(distribute->hasCache());
  distribute->loadSelectivePageData(0);
  ASSERT_TRUE(waitForAnswers(1));
  // The failure still reaches the screen as an answer, with returnType 1, so a waiting page is not
  // left without a result.
  EXPECT_EQ(screen->received[0]->returnType, 1);
  EXPECT_FALSE(screen->received[0]->returnErrorStr) << "a missing cache entry carries no text";
  EXPECT_TRUE(distribute->getSeletiveDataArray().empty());
  EXPECT_TRUE(requestsTo("/").empty());
}

TEST_F(ChannelPageDistributeTest, ATvPageIsStoredUnderItsNumberWithItsChannelAndMissingKeysAreSentEmpty) {
  auto distribute = make<ListPageTVTypeDistribute>();
  // The page is sent as the text "3" and stored under the integer 3, which is the key the later
  // lookups use.
  distribute->getListPageTVTypeDataByReqType(0, tvPage("3"));
  ASSERT_TRUE(waitForAnswers(1));
  ASSERT_EQ(screen->received[0]->returnType, 0);

  auto sent = requestsTo("/list/");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(queryValue(sent[0], "udate"), "") << "a key the dictionary lacks is sent with an empty value";
  EXPECT_EQ(queryValue(sent[0], "page"), "3");
  EXPECT_EQ(queryValue(sent[0], "type"), "tv");

  ASSERT_EQ(distribute->dataDic.size(), 1u);
  ASSERT_TRUE(distribute->isHavePageData(3));
  auto page = distribute->dataDic.at(3);
  EXPECT_EQ(page->mtype, "tv");
  EXPECT_EQ(page->lists.size(), 15u);
  // If the reply had no pagenum, value_or would give -1, which cannot pass the next check for 4.
  EXPECT_EQ(distribute->getPageSum(), static_cast<int>(page->pagenum.value_or(-1)));
  // The totals fit together: 50 items at 15 to a page are three full pages and one of 5, so 4
  // pages.
  EXPECT_EQ(distribute->getPageSum(), 4);
  EXPECT_EQ(distribute->getItemSum(), 50);

  // Both calls pass 3 as the first argument and differ only in the dictionary. The answer
  // therefore follows the request the dictionary describes: page 3 was fetched and stored, page 4
  // was not.
  EXPECT_TRUE(distribute->hasCaheReqType(3, tvPage("3")));
  EXPECT_FALSE(distribute->hasCaheReqType(3, tvPage("4")));
  distribute->clearAllPageData();
  // The totals are read from held pages, so with none left the sum is 0 and not the last known
  // value.
  EXPECT_EQ(distribute->getPageSum(), 0);
}

TEST_F(ChannelPageDistributeTest, ASportPageKeepsItsItemsAsJsonUnderItsNumber) {
  auto distribute = make<ListPageSportTypeDistribute>();
  Json dictionary = {{"cate", "all"}, {"date", "total"}, {"order", "pl"},
                     {"page", "2"},   {"pagesize", "15"}, {"videotype", "sport"}};
  distribute->getListPageSportTypeDataByReqType(0, dictionary);
  ASSERT_TRUE(waitForAnswers(1));
  ASSERT_EQ(screen->received[0]->returnType, 0);
  ASSERT_TRUE(distribute->isHavePageData(2));
  // A reference into the page that dataDic holds, valid as long as that page is not cleared or
  // replaced. Here lists is one JSON array, whereas a TV page holds a list of item records.
  const Json& items = distribute->dataDic.at(2)->lists;
  ASSERT_EQ(items.size(), 15u);
  EXPECT_TRUE(items[0].contains("mpurl"));
  // 45 items at 15 to a page fill exactly 3 pages, with no part page added.
  EXPECT_EQ(distribute->getPageSum(), 3);
  EXPECT_EQ(distribute->getItemSum(), 45);
}

// The totals of a held page as ints, whatever the reply said.
template <class Distribute, class Page>
void expectClampedTotals() {
  struct Case {
    const char* reply;
    int items;
    int pages;
  };
  // With 32-bit ints the limit is 2147483647, so 3000000000 and the text "12345678901" both end at
  // INT_MAX, and -1e300 ends at INT_MIN. 45 and "3" pass unchanged. The clamp is needed because
  // converting a double outside the int range is undefined in C++.
  const Case cases[] = {
      {R"({"num": 3000000000, "pagenum": "12345678901"})", INT_MAX, INT_MAX},
      {R"({"num": -1e300, "pagenum": 1e300})", INT_MIN, INT_MAX},
      {R"({"num": 45, "pagenum": "3"})", 45, 3},
  };
  for (const auto& c : cases) {
    // Made directly and filled by hand, as reading the totals needs no request, screen or fixture.
    Distribute distribute;
    auto page = std::make_shared<Page>();
    page->loadFromDic(Json::parse(c.reply));
    distribute.dataDic[1] = page;
    EXPECT_EQ(distribute.getItemSum(), c.items) << c.reply;
    EXPECT_EQ(distribute.getPageSum(), c.pages) << c.reply;
    // The distributor shares this page, so the change is seen at once. NaN is neither below nor
    // above a limit, so comparisons alone would let it through to the int conversion; it must give
    // 0.
    page->num = std::nan("");
    EXPECT_EQ(distribute.getItemSum(), 0);
  }
}

TEST(ChannelPageTotals, AreClampedToTheIntRange) {
  expectClampedTotals<ListPageTVTypeDistribute, ListPageTVTypeEntity>();
  expectClampedTotals<ListPageSportTypeDistribute, ListPageSportTypeEntity>();
}

TEST_F(ChannelPageDistributeTest, AFailedListRequestStoresNothing) {
  // The request does reach the service and is answered, but with a reply that cannot be used. This
  // is a different failure from being offline.
  channeltest::fixture().fault("/list/", "badEnvelope");
  auto distribute = make<ListPageTVTypeDistribute>();
  distribute->getListPageTVTypeDataByReqType(0, tvPage("1"));
  ASSERT_TRUE(waitForAnswers(1));
  EXPECT_EQ(screen->received[0]->returnType, 1);
  // Unlike a missing cache entry, this failure carries a text. The apostrophe is the curved one,
  // U+2019, so a plain one would not match.
  EXPECT_EQ(screen->received[0]->returnErrorStr, "The operation couldn\u2019t be completed. (bad envelope error 0.)");
  // No empty page may be left under key 1, or the page would look loaded although it holds
  // nothing.
  EXPECT_TRUE(distribute->dataDic.empty());
  EXPECT_EQ(distribute->getItemSum(), 0);
}

TEST_F(ChannelPageDistributeTest, EveryChannelWaitsTenSecondsHoweverOftenItWasOpened) {
  auto& recorder = ResourceOpenRecorder::sharedInstance();
  // The recorder is shared by the whole process and may already hold a count, so the test compares
  // with the value before and not with 0.
  int before = recorder.getNavigationTime("variety");
  for (int i = 0; i < 5; ++i) recorder.makeNavigationTime("variety");
  EXPECT_EQ(recorder.getNavigationTime("variety"), before + 5);
  auto distribute = make<ListPageTVTypeDistribute>();
  auto request = distribute->makeRequestEntity(3, {{"type", "variety"}, {"page", "1"}});
  // The five recorded openings have no effect on the limit, which stays at ten seconds.
  EXPECT_EQ(request->timeoutSeconds.load(), 10.0);
  EXPECT_EQ(request->requestType, 15u);
}

// A reply is marked under its whole assistant object, [page, channel key];
// asked by page number, the mark is found, and clearing the page forgets it.
TEST_F(ChannelPageDistributeTest, AnsweredPagesAreMarkedUntilThatPageIsCleared) {
  auto distribute = make<ListPageTVTypeDistribute>();
  distribute->getListPageTVTypeDataByReqType(0, tvPage("3"));
  ASSERT_TRUE(waitForAnswers(1));
  ASSERT_EQ(screen->received[0]->returnType, 0);

  EXPECT_TRUE(distribute->isHavePageBufMark(3));
  EXPECT_FALSE(distribute->isHavePageBufMark(4));

  // One call has to drop both the page and its mark. A mark left behind would report page 3 as
  // answered when its data is gone.
  distribute->clearDataDic(3);
  EXPECT_FALSE(distribute->isHavePageData(3));
  EXPECT_FALSE(distribute->isHavePageBufMark(3));
}

TEST_F(ChannelPageDistributeTest, TheFixedFirstPageRequestsSendTheirValues) {
  struct Case {
    const char* path;
    std::vector<std::pair<const char*, const char*>> sent;
  };
  // Each pair is a query key and the value it must have. The two requests do not share all keys or
  // values: the TV list sends order "all", the video list "mo".
  const Case cases[] = {
      {"/list/", {{"type", "tv"}, {"region", "all"}, {"cate", "all"}, {"rdate", "all"}, {"karma", "all"},
                  {"udate", "all"}, {"order", "all"}, {"page", "1"}, {"pagesize", "15"}}},
      {"/video/", {{"videotype", "entertainments"}, {"cate", "all"}, {"date", "total"}, {"order", "mo"},
                   {"page", "1"}, {"pagesize", "15"}}},
  };
  auto tv = make<ListPageTVTypeDistribute>();
  auto sport = make<ListPageSportTypeDistribute>();
  tv->getListPageTVTypeData();
  sport->getListPageSportTypeData();
  // The two requests run side by side and may arrive in either order, so the wait is for their
  // sum. What was sent is all that matters here, so the answers are not waited for.
  ASSERT_TRUE(waitFor([] { return requestsTo("/list/").size() + requestsTo("/video/").size() == 2; }));
  for (const auto& c : cases) {
    auto sent = requestsTo(c.path);
    ASSERT_EQ(sent.size(), 1u) << c.path;
    for (const auto& [key, value] : c.sent) EXPECT_EQ(queryValue(sent[0], key), value) << c.path << " " << key;
  }
}

}  // namespace
