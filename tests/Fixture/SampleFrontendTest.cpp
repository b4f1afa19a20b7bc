// The sample content the demo and the client's integration tests lean on:
// every channel pages through a whole list, filter menus and lists agree,
// search, tips and the hot words hang together, and the other roles answer.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Foundation/Crypto.h"
#include "Platform/Foundation/UrlEscape.h"
#include "tests/Fixture/CurlCall.h"
#include "tests/support/FixtureService.h"

namespace {

using kes::Json;
using kes::test::fetch;
using kes::test::FixtureService;

// One service is shared by all tests of this suite, unlike a fixture that starts one per test. A
// test that changes its state through ads, downloadSize or update must put the defaults back, or
// later tests will see the change.
class SampleFrontendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    service = new FixtureService;
    service->start();
  }
  static void TearDownTestSuite() {
    delete service;
    service = nullptr;
  }

  // The payload of a "succ" envelope; fails the test on anything else.
  static Json data(const std::string& pathAndQuery) {
    auto reply = fetch(service->baseUrl() + pathAndQuery);
    EXPECT_EQ(reply.status, 200) << pathAndQuery;
    auto parsed = kes::JsonValue::parse(reply.body);
    if (!parsed || (*parsed)["return"] != "succ") {
      // The fatal ASSERT macros cannot be used in a function that returns a value, so the failure
      // is recorded here and null is returned. Callers that go on to index the result check its
      // type first or accept a second failure.
      ADD_FAILURE() << pathAndQuery << " answered " << reply.body;
      return nullptr;
    }
    return (*parsed)["data"];
  }

  // Decides both which endpoint serves a channel and which fields its items carry: sport and
  // entertainments use /video/, the rest use /list/.
  static bool isTvType(const std::string& channel) { return channel != "sport" && channel != "entertainments"; }

  // filters is either empty or starts with "&", since it is put straight after the channel name.
  // The page size of 15 is fixed here and the page arithmetic in the tests depends on it.
  static std::string listPath(const std::string& channel, const std::string& filters, int page) {
    return (isTvType(channel) ? "/list/?type=" : "/video/?videotype=") + channel + filters +
           "&page=" + std::to_string(page) + "&pagesize=15&cli=ipad&ver=1.2.2.2&jk=0573";
  }

  static inline FixtureService* service = nullptr;
};

const char* const kChannels[] = {"movie", "tv", "variety", "cartoon", "sport", "entertainments"};

TEST_F(SampleFrontendTest, EveryChannelPagesThroughItsWholeListWithoutRepeats) {
  for (std::string channel : kChannels) {
    Json first = data(listPath(channel, "", 1));
    ASSERT_TRUE(first.is_object()) << channel;
    int num = first["num"], pagenum = first["pagenum"];
    EXPECT_GE(pagenum, 3) << channel;
    // Rounds up to whole pages: 45 items make 3 pages and 46 make 4.
    EXPECT_EQ(pagenum, (num + 14) / 15) << channel;

    std::set<std::string> mids;
    // Goes one page beyond the last, which must answer with an empty list and not with an error or
    // a repeat.
    for (int page = 1; page <= pagenum + 1; ++page) {
      Json lists = data(listPath(channel, "", page))["lists"];
      // With 40 items and 3 pages, pages 1 and 2 hold 15 each, page 3 holds 40 - 30 = 10 and page
      // 4 holds none.
      size_t want = page < pagenum ? 15 : page == pagenum ? num - 15 * (pagenum - 1) : 0;
      EXPECT_EQ(lists.size(), want) << channel << " page " << page;
      for (const auto& item : lists) {
        mids.insert(item["mid"].get<std::string>());
        EXPECT_FALSE(item["name"].get<std::string>().empty());
        // rfind with position 0 can match only at the start, so this is a prefix test: pictures
        // must come from the service itself.
        EXPECT_EQ(item["pic"].get<std::string>().rfind(service->baseUrl() + "/pic/", 0), 0u) << item;
        EXPECT_TRUE(isTvType(channel) ? item.contains("upinfo") && item["cate"].is_array()
                                      : item.contains("purl") && item.contains("mpurl")) << item;
      }
    }
    // The page sizes checked above add up to num, so the set can reach that size only if no mid
    // occurs twice.
    EXPECT_EQ(mids.size(), static_cast<size_t>(num)) << channel << ": an item repeats across pages";
  }
}

// Walks the menu as a client would: sort gives the filter types in order, and content holds the
// choices of each one under the same key.
TEST_F(SampleFrontendTest, EveryFilterChoiceNarrowsTheListToMatchingItems) {
  for (std::string channel : kChannels) {
    Json menu = data((isTvType(channel) ? "/list/tags?type=" : "/video/tags?videotype=") + channel);
    ASSERT_TRUE(menu["sort"].is_array()) << channel;
    int total = data(listPath(channel, "", 1))["num"];
    for (const auto& typeKey : menu["sort"]) {
      const Json& type = menu["content"][typeKey.get<std::string>()];
      ASSERT_FALSE(type["list"].empty()) << channel << " " << typeKey;
      // The first choice of each type must be the one that leaves the list as it is: "pl" for
      // order, "total" for date and "all" for the others.
      std::string fixedDefault = typeKey == "order" ? "pl" : typeKey == "date" ? "total" : "all";
      EXPECT_EQ(type["list"][0]["key"], fixedDefault) << channel << " " << typeKey;
      // Choosing an order is not expected to narrow anything, so its choices are not fetched.
      if (typeKey == "order") continue;
      int narrowed = 0;
      for (const auto& choice : type["list"]) {
        std::string filters = "&" + typeKey.get<std::string>() + "=" + choice["key"].get<std::string>();
        Json page = data(listPath(channel, filters, 1));
        // The default choice must give the same count as a request with no filter.
        if (choice["key"] == fixedDefault) {
          EXPECT_EQ(page["num"], total) << channel << filters;
          continue;
        }
        // Adds up the finds of all the other choices. A single choice may find nothing, but a
        // whole filter type that finds nothing fails below.
        narrowed += page["num"].get<int>();
        // Only the first page is looked at, so at most 15 items per choice are compared.
        for (const auto& item : page["lists"]) {
          if (typeKey == "region") {
            EXPECT_EQ(item["country"][0], choice["title"]) << channel << filters;
          }
          // cate is an array only for the /list/ channels. An item may belong to several
          // categories, so one match is enough.
          if (typeKey == "cate" && isTvType(channel)) {
            bool found = false;
            for (const auto& c : item["cate"]) found = found || c == choice["title"];
            EXPECT_TRUE(found) << channel << filters << " " << item["cate"];
          }
        }
      }
      EXPECT_GT(narrowed, 0) << channel << " " << typeKey << ": no choice finds anything";
    }
    // An unknown key must find nothing. Were it ignored, the whole list would come back and a
    // mistyped filter would go unnoticed.
    EXPECT_EQ(data(listPath(channel, "&cate=nosuchkey", 1))["num"], 0) << channel;
  }
}

TEST_F(SampleFrontendTest, TvAndCartoonMapCategoriesByEveryRegion) {
  for (std::string channel : {"tv", "cartoon"}) {
    Json content = data("/list/tags?type=" + channel)["content"];
    for (const auto& region : content["region"]["list"]) {
      // The mapping is looked up by the region's key, while items are compared by its title
      // further down.
      const Json& cates = content["cate"]["mapping"][region["key"].get<std::string>()];
      ASSERT_TRUE(cates.is_array()) << channel << " " << region;
      EXPECT_EQ(cates[0]["key"], "all");
      // The "all" region needs a mapping as well, but it has no single country to compare items
      // with.
      if (region["key"] == "all") continue;
      for (const auto& cate : cates) {   // each mapped choice finds titles of that region
        if (cate["key"] == "all") continue;
        Json page = data(listPath(channel, "&region=" + region["key"].get<std::string>() +
                                               "&cate=" + cate["key"].get<std::string>(), 1));
        for (const auto& item : page["lists"]) EXPECT_EQ(item["country"][0], region["title"]);
      }
    }
  }
  // count is used because it reports an absent key as 0 without reading it.
  EXPECT_EQ(data("/list/tags?type=movie")["content"]["cate"].count("mapping"), 0u);
}

TEST_F(SampleFrontendTest, HighlightsPagesHoldEightItemsOfTheirSectionKind) {
  Json sections = data("/?src=wonder&type=all");
  ASSERT_TRUE(sections.is_array());
  const char* const kinds[] = {"index", "movie", "tv", "variety", "cartoon", "sport", "ent"};
  ASSERT_EQ(sections.size(), std::size(kinds));
  // A section's media_list is either the page object or an array with the page as its first
  // element. The loop accepts both, and at least one section must use the array so that a client
  // meets each form.
  bool arrayForm = false;
  for (size_t i = 0; i < sections.size(); ++i) {
    EXPECT_EQ(sections[i]["type_title"], kinds[i]);
    Json page = sections[i]["media_list"];
    if (page.is_array()) {
      arrayForm = true;
      page = page[0];
    }
    EXPECT_FALSE(page["page_title"].get<std::string>().empty());
    ASSERT_EQ(page["media_list"].size(), 8u) << kinds[i];
    for (const auto& item : page["media_list"]) {
      // Items of the first section must name their own mtype, and items of the other sections must
      // not. Only the last two sections, at index 5 and 6, carry the purl and mpurl addresses.
      EXPECT_EQ(item.contains("mtype"), i == 0) << item;
      EXPECT_EQ(item.contains("purl") && item.contains("mpurl"), i >= 5) << item;
      EXPECT_TRUE(item["program_type"].is_number());
    }
  }
  EXPECT_TRUE(arrayForm) << "one section should come in the array form";

  // Reads the first section without unwrapping, so that section has to stay in the object form.
  std::string bigPicture = sections[0]["media_list"]["media_list"][0]["pic"];
  auto picture = fetch(bigPicture);
  EXPECT_EQ(picture.status, 200);
  EXPECT_EQ(picture.header("Content-Type"), "image/jpeg");
  // Every JPEG file begins with the bytes ff d8.
  EXPECT_EQ(picture.body.substr(0, 2), "\xff\xd8");
}

TEST_F(SampleFrontendTest, SearchTipsAndHotWordsAgree) {
  Json hot = data("/tagcloud/?rand=12345&cli=ipad");
  ASSERT_TRUE(hot.is_array());
  EXPECT_GE(hot.size(), 6u);
  EXPECT_LE(hot.size(), 15u);   // the cloud shows five rows of three at most

  // The title itself contains & and =, so the search finds it only if the key is escaped here and
  // unescaped after the query is split.
  std::string odd = "黑白&灰=真相";
  Json found = data("/search/?key=" + kes::UrlEscape::escapeComponent(odd) + "&page=1&pagesize=6&type=all");
  // Search gives num as text, whereas the channel lists give it as a number.
  ASSERT_EQ(found["num"], "1");
  EXPECT_EQ(found["lists"][0]["cname"], odd);

  // A tip's count is what a search restricted to the tip's kind finds.
  Json tips = data("/search/tip/?key=" + kes::UrlEscape::escapeComponent("叶") + "&size=6");
  ASSERT_FALSE(tips.empty());
  EXPECT_LE(tips.size(), 6u);
  for (const auto& tip : tips) {
    // Tips of other types are passed over, as their extra is not compared with a search.
    if (tip["type"] != "staff" && tip["type"] != "filter") continue;
    Json results = data("/search/?key=" + kes::UrlEscape::escapeComponent(tip["key"].get<std::string>()) +
                        "&page=1&pagesize=6&type=" + tip["type"].get<std::string>());
    EXPECT_EQ(results["num"], std::to_string(tip["extra"][0].get<int>())) << tip;
    // The list holds one page of at most 6, while num counts every find. A tip that promises 9
    // must give num "9" and 6 items.
    EXPECT_EQ(results["lists"].size(), std::min<size_t>(6, tip["extra"][0].get<size_t>()));
  }
  EXPECT_EQ(data("/search/?key=" + kes::UrlEscape::escapeComponent("无此片名") + "&page=1&pagesize=6&type=all")["num"], "0");
}

TEST_F(SampleFrontendTest, OtherRolesGiveTheirMinimalAnswers) {
  // Bodies are compared as exact text, so even the space after each colon matters.
  struct Case { const char* path; const char* body; };
  const Case cases[] = {
      {"/ecom_mobile/bootstrap?dev=x&jk=0573&rt=1", "ok"},
      {"/app/config/?mac=00:11:22:33:44:55", R"({"flag": "1"})"},
      {"/update/check_ios.php?client=ipad&v=1.2.2.2", R"({"flag": "none"})"},
      {"/api/regist.php?deviceid=x&devicetoken=y", R"({"return": "succ"})"},
      {"/api/reset_badge.php?devicetoken=y", R"({"return": "succ"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(fetch(service->baseUrl() + c.path).body, c.body) << c.path;

  auto map = kes::JsonValue::parse(fetch(service->baseUrl() + "/control/ipad-ad-map.json").body);
  ASSERT_TRUE(map);
  // The configuration's address is taken from the map under the version number, not built here,
  // which also checks that the map leads to something the service answers.
  auto config = kes::JsonValue::parse(fetch((*map)["ad_config_map"]["1.2.2.2"].get<std::string>()).body);
  ASSERT_TRUE(config);
  EXPECT_EQ((*config)["fp_switch"], 1);

  auto notice = kes::JsonValue::parse(fetch(service->baseUrl() + "/api/loadcustomdata.php?msgid=7").body);
  ASSERT_TRUE(notice);
  EXPECT_EQ((*notice)["return"], "succ");
  EXPECT_FALSE((*notice)["mid"].get<std::string>().empty());
}

// The ad server: materials whose checksums match the files it serves, a
// delivery of the picture and the video unit, and the switch that turns
// pre-rolls off until the next reset.
TEST_F(SampleFrontendTest, AdServerServesItsMaterialsAndDeliveryAndCanBeSwitchedOff) {
  auto list = kes::JsonValue::parse(fetch(service->baseUrl() + "/control/ipad-ad-materials.json").body);
  ASSERT_TRUE(list);
  ASSERT_EQ((*list)["material_list"].size(), 2u);
  for (const auto& material : (*list)["material_list"]) {
    const auto file = fetch(material["url"].get<std::string>());
    EXPECT_EQ(file.status, 200);
    // Checksum and length are worked out from the bytes just fetched, so a changed material file
    // must come with changed figures in the list.
    EXPECT_EQ(kes::Crypto::md5Hex(file.body), material["checksum"]) << material["url"];
    EXPECT_EQ(material["length"], file.body.size());
  }
  auto delivery = kes::JsonValue::parse(fetch(service->baseUrl() + "/control/ipad-ad-delivery.json").body);
  ASSERT_TRUE(delivery);
  ASSERT_EQ((*delivery)["ad_list"].size(), 2u);
  EXPECT_EQ((*delivery)["ad_list"][0]["format"], "picture");
  EXPECT_EQ((*delivery)["ad_list"][1]["format"], "video");

  // Sets two independent things: enabled turns fp_switch to 0, and order limits the delivery to
  // the video unit. The delivery still answers while the switch is off.
  service->ads({{"enabled", false}, {"order", {"video"}}});
  auto config = kes::JsonValue::parse(fetch(service->baseUrl() + "/control/ipad-ad-config.json").body);
  EXPECT_EQ((*config)["fp_switch"], 0);
  delivery = kes::JsonValue::parse(fetch(service->baseUrl() + "/control/ipad-ad-delivery.json").body);
  ASSERT_EQ((*delivery)["ad_list"].size(), 1u);
  EXPECT_EQ((*delivery)["ad_list"][0]["format"], "video");
  service->reset();
  config = kes::JsonValue::parse(fetch(service->baseUrl() + "/control/ipad-ad-config.json").body);
  EXPECT_EQ((*config)["fp_switch"], 1);
}

// The segments a playlist names, one per line that is not a tag.
std::vector<std::string> segmentsOf(const std::string& playlist) {
  std::vector<std::string> names;
  std::istringstream lines(playlist);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] != '#') names.push_back(line);
  return names;
}

// The bytes of a stream: its playlist and every segment it names, each of
// which must be there.
size_t streamBytes(const std::string& playlistUrl) {
  auto playlist = fetch(playlistUrl);
  EXPECT_EQ(playlist.status, 200) << playlistUrl;
  size_t total = playlist.body.size();
  const auto segments = segmentsOf(playlist.body);
  EXPECT_FALSE(segments.empty()) << playlistUrl;
  // Segment names are relative to the playlist, so the folder is the address up to and including
  // its last slash: ".../a/list.m3u8" gives ".../a/".
  const std::string folder = playlistUrl.substr(0, playlistUrl.rfind('/') + 1);
  for (const auto& name : segments) {
    auto segment = fetch(folder + name);
    EXPECT_EQ(segment.status, 200) << folder + name;
    total += segment.body.size();
  }
  // The total includes the playlist's own bytes, and the download size is compared with exactly
  // this sum.
  return total;
}

// Every live card of both live channels names a stream the service has, and
// its play list names that stream and one address that is no stream.
TEST_F(SampleFrontendTest, EveryLiveTitleStreamsAndItsPlayListKeepsOneBadEntry) {
  std::set<std::string> pictures;   // the first segment of each stream
  for (const char* channel : {"sport", "entertainments"}) {
    // Asks for up to 100 cards at once, so no paging is needed here.
    Json page = data(std::string("/video/?videotype=") + channel + "&page=1&pagesize=100");
    ASSERT_TRUE(page["lists"].is_array());
    for (const auto& item : page["lists"]) {
      const std::string purl = item["purl"];
      EXPECT_GT(streamBytes(purl), 0u) << item["name"];
      // The set keeps one copy of equal bodies, so its size at the end counts different pictures,
      // not cards. Cards may share a stream as long as at least 12 distinct ones remain.
      pictures.insert(fetch(purl.substr(0, purl.rfind('/') + 1) + "seg0.ts").body);
      auto list = kes::JsonValue::parse(fetch(item["mpurl"].get<std::string>()).body);
      ASSERT_TRUE(list) << item["mpurl"];
      const Json urls = (*list)["playlist"][0]["urls"];
      ASSERT_EQ(urls.size(), 2u) << item["mpurl"];
      EXPECT_EQ(urls[0], purl);
      EXPECT_FALSE(urls[1].get<std::string>().starts_with("http")) << "the bad entry kept on purpose";
    }
  }
  EXPECT_GE(pictures.size(), 12u) << "neighbouring cards stream different pictures";
}

// A task's download information announces what its download fetches, or
// the size the control call sets until the next reset.
TEST_F(SampleFrontendTest, DownloadInformationAnnouncesTheSizeTheControlSets) {
  auto notice = kes::JsonValue::parse(fetch(service->baseUrl() + "/api/loadcustomdata.php?msgid=7").body);
  ASSERT_TRUE(notice);
  // The task's id is the MD5 of the title's mid followed by "-1". The mid is taken from the
  // notice, so the test depends on no fixed title.
  const std::string path = "/download/" + kes::Crypto::md5Hex((*notice)["mid"].get<std::string>() + "-1");
  // Fetches the information afresh on each call, so it shows the setting in force at that moment.
  // An answer that does not parse gives a null value, which fails the number check below.
  auto sizeNow = [&] {
    auto info = kes::JsonValue::parse(fetch(service->baseUrl() + path).body);
    return info ? (*info)["attr"]["size"] : Json();
  };
  const Json own = sizeNow();
  ASSERT_TRUE(own.is_number()) << path;
  auto info = kes::JsonValue::parse(fetch(service->baseUrl() + path).body);
  EXPECT_EQ(own.get<size_t>(), streamBytes((*info)["urls"][0])) << "the episode's real size";
  // 1e15 is far beyond 32 bits, yet a double still holds it exactly, so comparing for equality is
  // sound.
  service->downloadSize(1e15);
  EXPECT_EQ(sizeNow(), 1e15);
  service->reset();
  // The size noted at the start must return, which shows that the setting covered the real figure
  // without replacing it.
  EXPECT_EQ(sizeNow(), own);
}

// The update switch offers its version to every check until a reset; a
// check's own offer=V still names the version.
TEST_F(SampleFrontendTest, UpdateSwitchOffersAVersionToEveryCheckUntilAReset) {
  const std::string check = service->baseUrl() + "/update/check_ios.php?client=ipad&v=1.2.2.2";
  service->update({{"offer", "9.9.9"}});
  auto offer = kes::JsonValue::parse(fetch(check).body);
  ASSERT_TRUE(offer);
  EXPECT_EQ((*offer)["flag"], "prompt");
  EXPECT_EQ((*offer)["version"], "9.9.9");
  // The package address is escaped inside the url value, so it has to be unescaped before the name
  // can be found.
  EXPECT_NE(kes::UrlEscape::unescape((*offer)["url"].get<std::string>()).find("/update/KestrovaPad-9.9.9.pkg"),
            std::string::npos);
  // The switch is still set to 9.9.9 here, so an answer of 3.0 shows that the check's own
  // parameter comes first.
  auto named = kes::JsonValue::parse(fetch(check + "&offer=3.0").body);
  EXPECT_EQ((*named)["version"], "3.0");
  service->reset();
  EXPECT_EQ(fetch(check).body, R"({"flag": "none"})");
  service->update({{"offer", "9.9.9"}});
  // A null offer withdraws the version without a full reset. It also leaves the shared service as
  // the next test expects it.
  service->update({{"offer", nullptr}});
  EXPECT_EQ(fetch(check).body, R"({"flag": "none"})");
}

}  // namespace
