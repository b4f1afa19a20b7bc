// The reply models of the highlights page and the channel lists: how pages
// and items are built from the server's JSON, the unread difference, and what
// survives the reply cache.
#include <gtest/gtest.h>

#include "Classes/DataCenter/NetWorkServiceBase.h"
#include "Classes/DataCenter/RequestEntity.h"
#include "Classes/UI/MainView/Model/ListPageSportTypeEntity.h"
#include "Classes/UI/MainView/Model/ListPageSportTypeMediaEntity.h"
#include "Classes/UI/MainView/Model/ListPageTVTypeEntity.h"
#include "Classes/UI/MainView/Model/ListPageTVTypeMediaEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageChannelEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageChannelObj.h"
#include "Classes/UI/MainView/Model/SelectivePageEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageMixMediaEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageServer.h"
#include "Classes/UI/MainView/Model/SelectivePageSportTypeEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageTVTypeEntity.h"
#include "Platform/Foundation/Log.h"
#include "tests/support/ChannelTestSupport.h"

namespace {

using kes::Json;

// A highlights payload as the service receives it.
std::shared_ptr<SelectivePageEntity> highlights(const std::string& payload) {
  // The payload is the bare array of sections. It goes straight into the record, without a request
  // or a service.
  auto record = std::make_shared<SelectivePageEntity>();
  record->setDataLists(Json::parse(payload));
  return record;
}

// A page of one section per item list, every item given only its mid.
std::shared_ptr<SelectivePageEntity> highlightsWithMids(const std::vector<std::string>& mids) {
  Json items = Json::array();
  for (const auto& mid : mids) items.push_back({{"mid", mid}});
  // "media_list" appears twice: the outer one is the page with its title, the inner one the items.
  // The type must be one that has an item class, or the page would stay empty.
  Json section = {{"type_title", "tv"}, {"media_list", {{"page_title", "p"}, {"media_list", items}}}};
  auto record = std::make_shared<SelectivePageEntity>();
  record->setDataLists(Json::array({section}));
  return record;
}

// Gives null both when there is no section at the index and when the section holds no page, so
// callers check the result before using it.
std::shared_ptr<SelectivePageChannelEntity> pageOf(const SelectivePageEntity& record, size_t index) {
  auto section = record.channelObjAt(index);
  return section ? section->getChannelEntity() : nullptr;
}

TEST(SelectivePageRecords, MediaListAsObjectOrOneElementArrayGivesTheSamePage) {
  // The two payloads differ only in the brackets around the outer media_list, so one set of checks
  // serves both.
  const char* asObject = R"([{"type_title": "tv",
      "media_list": {"page_title": "热播剧集", "media_list": [{"mid": 12, "name": "青石岁月", "program_type": "2"}]}}])";
  const char* asArray = R"([{"type_title": "tv",
      "media_list": [{"page_title": "热播剧集", "media_list": [{"mid": 12, "name": "青石岁月", "program_type": "2"}]}]}])";
  for (const char* payload : {asObject, asArray}) {
    auto record = highlights(payload);
    ASSERT_EQ(record->dataLists.size(), 1u) << payload;
    EXPECT_EQ(record->channelObjAt(0)->typeTitle, "tv");
    auto page = pageOf(*record, 0);
    ASSERT_TRUE(page) << payload;
    // The JSON gives the type on the section alone; the page has it because the section hands it
    // on.
    EXPECT_EQ(page->typeTitle, "tv");
    EXPECT_EQ(page->pageTitle, "热播剧集");
    ASSERT_EQ(page->mediaList.size(), 1u);
    auto item = std::dynamic_pointer_cast<SelectivePageTVTypeEntity>(page->mediaList[0]);
    ASSERT_TRUE(item) << "a tv section holds TV-type items";
    EXPECT_EQ(item->mid, "12") << "a number mid becomes its text";
    EXPECT_EQ(item->name, "青石岁月");
    // The payload has the text "2", and the field holds a number.
    EXPECT_EQ(item->program_type, 2.0);
  }
}

TEST(SelectivePageRecords, TheSectionTypePicksTheItemClass) {
  struct Case {
    const char* type;
    const char* itemClass;   // nullptr: the page holds no items
  };
  // Movie, variety and cartoon share the class of tv sections, and ent shares that of sport.
  // "entertainments" is a value the video list request sends, but as a section type it picks no
  // class, just like the empty type.
  const Case cases[] = {
      {"index", "SelectivePageMixMediaEntity"},   {"movie", "SelectivePageTVTypeEntity"},
      {"variety", "SelectivePageTVTypeEntity"},   {"cartoon", "SelectivePageTVTypeEntity"},
      {"sport", "SelectivePageSportTypeEntity"},  {"ent", "SelectivePageSportTypeEntity"},
      {"entertainments", nullptr},                {"", nullptr},
  };
  for (const auto& c : cases) {
    Json section = {{"type_title", c.type},
                    {"media_list", {{"page_title", "t"}, {"media_list", {{{"mid", "a"}, {"purl", "http://x/p"}}}}}}};
    auto record = std::make_shared<SelectivePageEntity>();
    record->setDataLists(Json::array({section}));
    auto page = pageOf(*record, 0);
    ASSERT_TRUE(page) << c.type;
    // An unknown type still gives a page; it is the item list that stays empty, as there is no
    // class to build the items with.
    if (!c.itemClass) {
      EXPECT_TRUE(page->mediaList.empty()) << c.type;
      continue;
    }
    ASSERT_EQ(page->mediaList.size(), 1u) << c.type;
    EXPECT_EQ(page->mediaList[0]->className(), c.itemClass) << c.type;
    EXPECT_TRUE(record->hasMid("a")) << c.type;
  }
  // The class name alone does not show that the address was read, so purl is checked on its own.
  // The payload has no page_title, which is allowed.
  auto sport = highlights(R"([{"type_title": "ent", "media_list": {"media_list": [{"mid": "s", "purl": "http://x/p"}]}}])");
  EXPECT_EQ(std::dynamic_pointer_cast<SelectivePageSportTypeEntity>(pageOf(*sport, 0)->mediaList[0])->purl, "http://x/p");
}

TEST(SelectivePageRecords, PayloadElementsOfTheWrongKindAreSkippedAndTheItemListIsSetOnce) {
  // Of the three elements, the text and the number are passed over and the object becomes the one
  // section.
  auto record = highlights(R"(["text", 7, {"type_title": "movie", "media_list": {"media_list": [{"mid": "m"}]}}])");
  ASSERT_EQ(record->dataLists.size(), 1u);
  record->setDataLists(Json("not a list"));
  EXPECT_EQ(record->dataLists.size(), 1u) << "a value that is no array is ignored";

  auto page = pageOf(*record, 0);
  // The page already holds "m" from the payload. Had the list been replaced the size would be 2,
  // and had it been added to it would be 3.
  page->setMediaList(Json::parse(R"([{"mid": "other"}, {"mid": "more"}])"));
  ASSERT_EQ(page->mediaList.size(), 1u) << "a second item list changes nothing";
  EXPECT_TRUE(page->hasMid("m"));

  // Nulls stand before and after the item, so neither a leading nor a trailing gap may add an
  // entry or end the reading early.
  auto withGap = highlights(R"([{"type_title": "movie", "media_list": {"media_list": [null, {"mid": "m"}, null]}}])");
  ASSERT_EQ(pageOf(*withGap, 0)->mediaList.size(), 1u) << "null items are missing entries, not empty cards";
  EXPECT_TRUE(pageOf(*withGap, 0)->hasMid("m"));
}

TEST(SelectivePageRecords, CheckDifferentCountsOldItemsTheNewPageNoLongerHolds) {
  struct Case {
    std::vector<std::string> oldMids, newMids;
    int want;
  };
  // In the first case "a" is gone and "d" is new, and the result is 1, since additions do not
  // count. In the third nothing is gone, so the added "d" leaves it at 0.
  const Case cases[] = {
      {{"a", "b", "c"}, {"b", "c", "d"}, 1},
      {{"a", "b", "c"}, {"b", "c"}, 1},
      {{"a", "b", "c"}, {"a", "b", "c", "d"}, 0},
      {{"a", ""}, {"a", ""}, 1},   // an item without a mid always counts
      {{}, {"a"}, 0},
  };
  for (const auto& c : cases) {
    auto fresh = highlightsWithMids(c.newMids);
    // The direction matters: the new page is asked and the old one is the argument. Swapped, the
    // third case would count "d" and give 1.
    EXPECT_EQ(fresh->checkDifferent(highlightsWithMids(c.oldMids)), c.want) << c.oldMids.size() << " old items";
  }
  // Comparing a page with itself or with no page gives 0, so a first load without an older page
  // reports nothing unread.
  auto same = highlightsWithMids({"a", "zz"});
  EXPECT_EQ(same->checkDifferent(same), 0);
  EXPECT_EQ(same->checkDifferent(nullptr), 0);
}

TEST(ListPageRecords, TvListItemsAndTheirConversions) {
  ListPageTVTypeEntity page;
  // The reply mixes kinds on purpose: num is text and pagenum a number, yet both end up as
  // numbers, while mid, karma and rtime are numbers that end up as text.
  page.loadFromDic(Json::parse(R"({"num": "31", "pagenum": 3, "lists": [
      {"mid": 101, "name": " 赤焰行动 ", "upinfo": "蓝光", "uinfo": "ignored", "cate": ["动作"], "country": "香港",
       "karma": 8.9, "rtime": 1337716800}]})"));
  EXPECT_EQ(page.num, 31.0);
  EXPECT_EQ(page.pagenum, 3.0);
  ASSERT_EQ(page.lists.size(), 1u);
  auto item = page.lists[0];
  ASSERT_TRUE(item);
  EXPECT_EQ(item->mid, "101");
  // The spaces around the name in the reply are removed.
  EXPECT_EQ(item->name, "赤焰行动");
  EXPECT_EQ(item->uinfo, "蓝光") << "\"upinfo\" fills uinfo and \"uinfo\" is not a key";
  EXPECT_EQ(item->cate, Json::array({"动作"}));
  EXPECT_TRUE(item->country.is_null()) << "a country that is no array is ignored";
  EXPECT_EQ(item->karma, "8.9");
  // The time stays a plain run of digits, with no decimal part or exponent, although it came as a
  // number.
  EXPECT_EQ(item->rtime, "1337716800");

  struct Case {
    const char* lists;
    size_t want;
  };
  // The first entry that is not null decides for the whole list. Text in front gives 0 even though
  // an object follows, while an object in front keeps the later text as an entry, giving 2. The
  // leading null in the fourth case is passed over, so both objects are kept.
  const Case cases[] = {{"[]", 0},
                        {R"(["text", {"mid": "a"}])", 0},
                        {R"([{"mid": "a"}, "text"])", 2},
                        {R"([null, {"mid": "a"}, null, {"mid": "b"}])", 2},   // a missing entry is dropped, not the list
                        {"[null]", 0}};
  for (const auto& c : cases) {
    ListPageTVTypeEntity other;
    other.setLists(Json::parse(c.lists));
    EXPECT_EQ(other.lists.size(), c.want) << c.lists;
  }
}

TEST(ListPageRecords, SportListKeepsItsItemsAsJsonObjects) {
  ListPageSportTypeEntity page;
  page.loadFromDic(Json::parse(R"({"num": 45, "pagenum": 3, "lists": [{"mid": "s1", "purl": "http://x/p"}]})"));
  // The items are compared as JSON, so no key may be added, dropped or converted on the way in.
  EXPECT_EQ(page.lists, Json::parse(R"([{"mid": "s1", "purl": "http://x/p"}])"));
  // An object where the list belongs must not be stored, because code that reads lists counts on
  // an array.
  page.loadFromDic(Json::parse(R"({"lists": {"mid": "s1"}})"));
  EXPECT_TRUE(page.lists.is_array()) << "a value that is no array is ignored";
}

TEST(SelectivePageRecords, TheServerBuildsARecordOnlyFromAnArray) {
  SelectivePageServer server;
  RequestEntity request;
  // The class to build is chosen by its name in the request. With the same name set both times,
  // the kind of returnStruct is what makes the difference.
  request.returnClass = "SelectivePageEntity";
  request.returnStruct = Json::parse(R"({"type_title": "tv", "media_list": {}})");
  EXPECT_FALSE(server.createEntityByRequestEntity(request));
  request.returnStruct = Json::parse(R"([{"type_title": "tv", "media_list": {}}, {"type_title": "index"}])");
  auto record = std::dynamic_pointer_cast<SelectivePageEntity>(server.createEntityByRequestEntity(request));
  ASSERT_TRUE(record);
  // The second section has no media_list at all and still counts, so sections keep their
  // positions.
  EXPECT_EQ(record->dataLists.size(), 2u);
}

TEST(SelectivePageRecords, ARecordRestoredFromTheReplyCacheKeepsItsSectionTypes) {
  // Comes before the service is used, so that the cache file goes into a folder of this test.
  channeltest::TemporaryHome home;
  // The three sections cover the three item classes, and one of them has its page in a one-element
  // array.
  auto record = highlights(R"([
      {"type_title": "index", "media_list": {"page_title": "今日推荐", "media_list": [{"mid": "1", "mtype": "movie"}]}},
      {"type_title": "sport", "media_list": [{"page_title": "体育赛场", "media_list": [{"mid": "2", "mpurl": "http://x/m"}]}]},
      {"type_title": "cartoon", "media_list": {"page_title": "动漫乐园", "media_list": [{"mid": "3"}]}}])");
  auto service = NetWorkServiceBase::sharedInstance();
  // The address is never requested; it only serves to make the name of the cache file.
  std::string file = NetWorkServiceBase::cachePathOfJoinedUrl("http://h/?src=wonder&type=all");
  ASSERT_TRUE(service->writeCacheWithEntity(*record, file));
  auto restored = std::dynamic_pointer_cast<SelectivePageEntity>(service->readCacheWithFilePath(file));
  ASSERT_TRUE(restored);
  ASSERT_EQ(restored->dataLists.size(), 3u);
  // In the order of the sections above. The item class follows from the section type, so a type
  // lost in the cache would show here as a wrong class or a missing item.
  const char* wantClasses[] = {"SelectivePageMixMediaEntity", "SelectivePageSportTypeEntity", "SelectivePageTVTypeEntity"};
  const char* wantTypes[] = {"index", "sport", "cartoon"};
  for (size_t i = 0; i < 3; ++i) {
    auto page = pageOf(*restored, i);
    ASSERT_TRUE(page) << i;
    EXPECT_EQ(restored->channelObjAt(i)->typeTitle, wantTypes[i]);
    EXPECT_EQ(page->typeTitle, wantTypes[i]);
    ASSERT_EQ(page->mediaList.size(), 1u) << i;
    EXPECT_EQ(page->mediaList[0]->className(), wantClasses[i]) << i;
  }
  EXPECT_EQ(std::dynamic_pointer_cast<SelectivePageMixMediaEntity>(pageOf(*restored, 0)->mediaList[0])->mtype, "movie");
  EXPECT_EQ(pageOf(*restored, 1)->pageTitle, "体育赛场");
  // The original is passed as the old page. 0 means that mids 1, 2 and 3 were all found in the
  // restored one, none of them empty, since an empty mid would count.
  EXPECT_EQ(restored->checkDifferent(record), 0) << "the restored page holds every item";
}

// The log form: the class name, then every field in declaration order,
// nested records in the same form.
TEST(ChannelRecordLogForm, RecordsShowTheirClassAndFieldsNestedOnesToo) {
  auto record = highlights(R"([{"type_title": "tv",
      "media_list": {"page_title": "热播剧集", "media_list": [{"mid": 12, "name": "青石岁月", "program_type": 2}]}}])");
  auto page = pageOf(*record, 0);
  // Numbers print without a decimal part, and a text field that was not set prints as nothing
  // after the equals sign.
  const std::string item = "SelectivePageTVTypeEntity {mid=12; pic=; name=青石岁月; program_type=2; vinf=; tinf=}";
  EXPECT_EQ(std::dynamic_pointer_cast<SelectivePageTVTypeEntity>(page->mediaList[0])->description(), item);
  EXPECT_EQ(page->description(),
            "SelectivePageChannelEntity {typeTitle=tv; pageTitle=热播剧集; mediaList=(" + item + ")}");
  // Looks for the beginning alone, which shows the nesting of record, section and page. The rest
  // of the page's text was compared in full just above.
  EXPECT_NE(record->description().find("SelectivePageEntity {dataLists=(SelectivePageChannelObj {typeTitle=tv; "
                                       "channelEntity=SelectivePageChannelEntity {"),
            std::string::npos)
      << record->description();

  ListPageTVTypeEntity list;
  list.loadFromDic(Json::parse(R"({"num": 31})"));
  // A number that was not sent prints as (null), while an empty text prints as nothing, so the two
  // can be told apart in a log.
  EXPECT_EQ(list.description(), "ListPageTVTypeEntity {num=31; pagenum=(null); lists=(); mtype=}");
}

// On destruction each record logs and clears the properties it declares.
TEST(ChannelRecordLogForm, ADestroyedRecordLogsEachOfItsOwnPropertyNames) {
  std::vector<std::string> lines;
  // The sink writes into the local vector by reference, so the previous one must be put back
  // before this test returns.
  auto previous = kes::Log::setSink([&](const std::string& line) { lines.push_back(line); });
  { ListPageSportTypeMediaEntity item; }
  EXPECT_TRUE(lines.empty()) << "debug lines are left out at the default level";
  // The level belongs to the whole process. From here on the destructors' lines reach the sink.
  kes::Log::setLevel(kes::Log::Level::Debug);
  { ListPageSportTypeMediaEntity item; }
  {
    SelectivePageChannelEntity page;
    // Must come before the item list, because the type picks the class of the items. Without it
    // the list would stay empty and the item's lines would be missing.
    page.typeTitle = "ent";
    page.setMediaList(Json::parse(R"([{"mid": "s"}])"));
  }
  // Sink and level are restored before the comparison, so a failure below cannot leave later tests
  // with debug output.
  kes::Log::setSink(previous);
  kes::Log::setLevel(kes::Log::Level::Info);

  using Lines = std::vector<std::string>;
  const Lines sportItem = {"name", "pic", "mid", "vinf", "tinf", "purl", "mpurl"};
  // The "ent" section holds the sport-type item of the highlights page. It declares program_type
  // and has another order than the list item above, so the two sets of lines cannot be confused.
  const Lines sectionItem = {"mid", "purl", "mpurl", "pic", "name", "program_type", "vinf", "tinf"};
  Lines want = sportItem;
  want.insert(want.end(), {"typeTitle", "pageTitle", "mediaList"});
  // The page logs mediaList and clears it, which destroys its item, so the item's names follow the
  // page's. That makes 7 + 3 + 8 = 18 lines in this order.
  want.insert(want.end(), sectionItem.begin(), sectionItem.end());   // the item goes with the cleared list
  EXPECT_EQ(lines, want);
}

}  // namespace
