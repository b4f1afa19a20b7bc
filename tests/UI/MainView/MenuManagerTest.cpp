// MenuManager: creation with its menu requests, the channel's filter
// selections and the list-page parameters.
#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/Log.h"
#include "tests/UI/MainView/FilterMenuTestSupport.h"

namespace {

using filtertest::deliverMenu;
using filtertest::fixture;
using filtertest::MenuManagerTest;
using filtertest::waitFor;
using kes::Json;
using Keys = std::vector<std::string>;

// The keys come out in the dictionary's own order, not the order of choosing: choosing "region"
// and then "cate" gives {"cate", "region"}. Expected lists in these tests have to follow that
// order.
Keys chosenTypes(const MenuManager& manager) {
  Keys types;
  for (const auto& [typeKey, item] : manager.currentFilterMenuDictionary) types.push_back(typeKey);
  return types;
}

TEST_F(MenuManagerTest, AChannelStartsFromItsDefaultsOnly) {
  // Both choices differ from movie's defaults, so each has an entry in the chosen dictionary
  // before the switch. If switching left them there, the lookup for variety would carry types its
  // menu does not offer.
  switchTo("movie");
  choose("rdate", "2012");
  choose("karma", "9");
  switchTo("variety");   // has neither "rdate" nor "karma"

  EXPECT_TRUE(manager->currentFilterMenuDictionary.empty());
  // The effective filters still name each type of the new menu, filled from its defaults, although
  // nothing is chosen. "rdate" and "karma" are absent instead of being sent as "all".
  EXPECT_EQ(manager->getCurrentFilterItemsDic(), (Json{{"region", "all"}, {"cate", "all"}, {"order", "pl"}}));
}

TEST_F(MenuManagerTest, TvRegionChoiceResetsTheCategoryAndOffersItsMappedCategories) {
  switchTo("tv");
  // A category is chosen first so that the region choice has something to reset; without it the
  // drop of "cate" could not be seen.
  choose("cate", "spy");
  ASSERT_EQ(chosenTypes(*manager), Keys{"cate"});

  choose("region", "hk");

  // Choosing a region removes the "cate" entry, because "spy" need not exist among the categories
  // mapped to the new region. Only "region" is left as a chosen type.
  EXPECT_EQ(chosenTypes(*manager), Keys{"region"});
  EXPECT_EQ(manager->currentFilterMenuDictionary["region"].title, "港台");
  // The shown dictionary differs from the chosen one: it still has an entry for "cate", now back
  // at the default.
  EXPECT_EQ(manager->currentShowFilterMenuDictionary["cate"].key, "all");
  // The list for "hk" is the default "all" followed by the three categories mapped to that region,
  // not the menu's full category list.
  EXPECT_EQ(keysOf(manager->getFilterSecondLevelItemArray("cate")), (Keys{"all", "police", "wuxia", "urban"}));
  // Asking for the second level of a type also makes that type the current one, so the getter
  // changes state that later calls read.
  EXPECT_EQ(manager->currentFilterItemType_key, "cate");

  switchTo("movie");   // no mapping outside tv and cartoon
  choose("region", "hk");
  // The same region key leaves movie's category list at its full eight entries, which shows that
  // the mapping depends on the channel and not on the key alone.
  EXPECT_EQ(manager->getFilterSecondLevelItemArray("cate").size(), 8u);
}

TEST_F(MenuManagerTest, ChoosingTheDefaultDropsTheChosenFilterAndKeepsItShown) {
  switchTo("movie");
  choose("region", "cn");
  choose("cate", "love");
  // The chosen dictionary goes from {region: cn} to {region: cn, cate: love} and then to {cate:
  // love}. A default is stored as the absence of a choice, so picking "all" erases the entry
  // instead of overwriting it.
  choose("region", "all");

  EXPECT_EQ(chosenTypes(*manager), Keys{"cate"});
  EXPECT_EQ(manager->currentShowFilterMenuDictionary["region"].key, "all");
  // Titles are built from chosen entries only, so the default region adds no title of its own.
  EXPECT_EQ(manager->getCurrentFilterItemTitleArray(), Keys{"爱情"});
  EXPECT_TRUE(manager->isTheDefualtKey("region", "all"));
  EXPECT_FALSE(manager->isTheDefualtKey("region", "cn"));
}

// A choice whose key is some other type's default is still a choice.
TEST_F(MenuManagerTest, AChoiceKeyEqualToAnotherTypesDefaultIsKept) {
  // A type's default is the first entry of its list. Here that is "all" for region but "hot" for
  // cate, so the key "all" is a default under one type and a real choice under the other.
  deliverMenu(*manager, "movie", Json::parse(R"({
    "content": {
      "region": {"type_title": "地区", "list": [{"key": "all", "title": "全部"}, {"key": "cn", "title": "内地"}]},
      "cate": {"type_title": "类型", "list": [{"key": "hot", "title": "热门"}, {"key": "all", "title": "全部类型"}]}},
    "sort": ["region", "cate"]})"));
  switchTo("movie");
  choose("cate", "all");

  // A check of the key against the defaults of all types together would drop this choice; it has
  // to be compared with the default of "cate" alone.
  EXPECT_EQ(chosenTypes(*manager), Keys{"cate"});
  EXPECT_EQ(manager->getCurrentFilterItemTitleArray(), Keys{"全部类型"});
}

TEST_F(MenuManagerTest, ASortChoiceChangesOnlyTheShownOrder) {
  switchTo("movie");
  choose("region", "us");
  // The order has its own setter and does not pass through the chosen filters. It therefore adds
  // no title and no chosen type, yet it shows up in the effective filters under "order".
  manager->sendCurrentOrderKey("rt");

  EXPECT_EQ(manager->getCurrentOrderKey(), "rt");
  EXPECT_EQ(chosenTypes(*manager), Keys{"region"});
  EXPECT_EQ(manager->getCurrentFilterItemTitleArray(), Keys{"欧美"});
  EXPECT_EQ(manager->getCurrentFilterItemsDic()["order"], "rt");

  choose("cate", "war");   // the filter panel then puts the order back
  manager->resetOrderKeyToDefaultKey();
  EXPECT_EQ(manager->getCurrentOrderKey(), "pl");
  // Putting the order back to "pl" leaves both chosen filters in place, so the reset is limited to
  // the order.
  EXPECT_EQ(chosenTypes(*manager), (Keys{"cate", "region"}));
}

TEST_F(MenuManagerTest, DefaultDicTakesTheMenusDefaultsOverTheFixedOnes) {
  const Json fixed = {{"region", "all"}, {"cate", "all"}, {"rdate", "all"}, {"karma", "all"}, {"udate", "all"},
                      {"order", "pl"},   {"page", "1"},   {"pagesize", "15"}, {"date", "total"}};
  // With no current channel there is no menu to consult, and the fixed table is returned
  // unchanged.
  manager->currentChannelKey.clear();
  EXPECT_EQ(manager->getDefaultDic(), fixed);

  manager->currentChannelKey = "sport";
  Json sport = fixed;
  sport["date"] = "total";
  EXPECT_EQ(manager->getDefaultDic(), sport);
  // The delivered menu begins its date list with "week", so "date" changes from "total" to "week".
  // Its order list is empty and has no first entry to offer, so "order" stays at the fixed "pl".
  // Types this menu leaves out, such as "cate", keep their fixed values too.
  deliverMenu(*manager, "sport", Json::parse(R"({
    "content": {"date": {"type_title": "时间", "list": [{"key": "week", "title": "本周"}]},
                "order": {"type_title": "排序", "list": []}},
    "sort": ["date", "order"]})"));
  sport["date"] = "week";
  EXPECT_EQ(manager->getDefaultDic(), sport);

  // The channel key is still "sport", but without its menu "date" falls back from "week" to
  // "total". The two getters differ here: the default dictionary has fixed values to fall back on,
  // while the current filters become an empty object.
  manager->menuDictionary.clear();   // no menu has arrived
  EXPECT_EQ(manager->getDefaultDic(), fixed);
  EXPECT_EQ(manager->getCurrentFilterItemsDic(), Json::object());
}

TEST_F(MenuManagerTest, RepliesWithoutModelOrChannelAreIgnored) {
  auto before = manager->menuDictionary.at("tv");
  // Each reply lacks exactly one of the two required parts, so each guard is tested separately:
  // first a channel without a model, then a model without a channel.
  auto noModel = std::make_shared<FilterDisToUIDelegateEntity>();
  noModel->channelKey = "tv";
  manager->ReloadDataWithType(noModel);
  auto noChannel = std::make_shared<FilterDisToUIDelegateEntity>();
  noChannel->kesFilterResponseDataEntity = filtertest::menuFromReply(Json::object());
  manager->ReloadDataWithType(noChannel);

  EXPECT_EQ(manager->menuDictionary.at("tv"), before);
  // The count also rules out a seventh menu stored under an empty channel key.
  EXPECT_EQ(manager->menuDictionary.size(), 6u);
}

// A first start finds no menu cached: that is no error, only the failed
// network asks that follow are.
TEST_F(MenuManagerTest, OnlyAFailedAskForAMenuIsAnError) {
  struct Case { const char* fault; size_t errorLines; };
  for (const Case c : {Case{nullptr, 0}, Case{"status500", 6}}) {
    // The reply cache must be gone before the instance is created, since creation reads it.
    // Otherwise stored menus would fill the dictionary even in the failing case, where 0 menus are
    // expected.
    std::filesystem::remove_all(kes::AppFolders::caches() + "/KesHTTPCache");
    fixture().reset();
    if (c.fault) fixture().fault("*", c.fault);
    // Both references have to go, the shared one and the test's own, so that the next
    // sharedInstance() call builds a new manager and sends its menu requests again.
    MenuManager::resetSharedInstance();
    manager.reset();
    std::vector<std::string> errors;
    // The log is where the error can be observed, so the sink keeps only the lines with this text.
    // It captures a local vector by reference and must not stay installed after the loop body
    // ends.
    auto previous = kes::Log::setSink([&](const std::string& line) {
      if (line.find("Error occurs at: ReloadDataWithType") != std::string::npos) errors.push_back(line);
    });
    manager = MenuManager::sharedInstance();
    // The result is stored and asserted later. An ASSERT at this point could leave the test with
    // the sink still installed and pointing at a dead vector.
    const bool asked = waitFor([] {
      return filtertest::requestsTo("/list/tags").size() + filtertest::requestsTo("/video/tags").size() == 6;
    });
    // Either outcome ends the wait: six stored menus in the clean case, six error lines in the
    // failing one.
    waitFor([&] { return manager->menuDictionary.size() == 6 || errors.size() == 6; });
    kes::Log::setSink(previous);

    ASSERT_TRUE(asked);
    // If an empty cache were logged as an error, the clean case would not stay at 0 lines.
    EXPECT_EQ(errors.size(), c.errorLines) << (c.fault ? c.fault : "no fault");
    EXPECT_EQ(manager->menuDictionary.size(), c.fault ? 0u : 6u);
  }
}

// Creation with the six menus in the reply cache and the network failing:
// the cached menus arrive inside sharedInstance(), and a reply handler that
// reaches for the instance meanwhile gets it without waiting.
TEST_F(MenuManagerTest, CachedMenusArriveDuringCreationAndTheInstanceIsReachable) {
  fixture().reset();
  fixture().fault("*", "status500");
  // The cache directory is left alone here, unlike in the test above, so creation finds its menus
  // there while the network answers with errors.
  MenuManager::resetSharedInstance();
  manager.reset();

  std::vector<MenuManager*> seenDuringCreation;
  auto previous = kes::Log::setSink([&](const std::string& line) {
    // This runs inside the outer sharedInstance() call, as each cached menu is handled. Creation
    // must therefore make the instance reachable before it loads the menus; otherwise this nested
    // call would block or start another creation.
    if (line.rfind("sort is", 0) == 0) seenDuringCreation.push_back(MenuManager::sharedInstance().get());
  });
  manager = MenuManager::sharedInstance();
  kes::Log::setSink(previous);

  // The run loop has not been turned since creation, so these menus cannot be late network
  // replies.
  EXPECT_EQ(manager->menuDictionary.size(), 6u);
  ASSERT_EQ(seenDuringCreation.size(), 6u);
  for (auto* seen : seenDuringCreation) EXPECT_EQ(seen, manager.get());
  EXPECT_EQ(manager->currentNavigationChannelKey, "selective");
  EXPECT_TRUE(manager->ifNeedToUpdateRecordChannelKey);

  // The failed network replies leave the cached menus in place.
  ASSERT_TRUE(waitFor([] {
    return filtertest::requestsTo("/list/tags").size() + filtertest::requestsTo("/video/tags").size() == 6;
  }));
  // Six recorded requests do not mean that six replies have been handled. The extra time lets the
  // failures reach the manager before the menus are counted again.
  kes::RunLoop::main().runFor(0.2);
  EXPECT_EQ(manager->menuDictionary.size(), 6u);
  EXPECT_TRUE(manager->isHaveTheMenuWithChannelKey("cartoon"));
  EXPECT_EQ(manager->currentKesFilterResponseDataEntity, manager->menuDictionary.at("cartoon"));
}

TEST_F(MenuManagerTest, PanelsReadTheCurrentChannelsMenu) {
  switchTo("sport");
  EXPECT_EQ(manager->getCurrentChannelTitle(), "roru");
  EXPECT_EQ(keysOf(manager->getFilterFirstLevelItemArray()), (Keys{"cate", "date", "order"}));
  EXPECT_EQ(keysOf(manager->getFilterOrderArray()), (Keys{"pl", "mo"}));
  // The returned list is not needed; the call is made because it sets the type that
  // getSelectedFilterSecondLevelKey() reads on the next line.
  manager->getFilterSecondLevelItemArray("date");
  EXPECT_EQ(manager->getSelectedFilterSecondLevelKey(), "total");
  EXPECT_TRUE(manager->isTheCurrentShowFilterMenuDictionaryHasTheSameKey("total"));

  // A channel without a menu gives empty lists, so panels can ask before checking whether a menu
  // exists.
  manager->currentChannelKey = "selective";   // no menu
  EXPECT_TRUE(manager->getFilterOrderArray().empty());
  EXPECT_TRUE(manager->getDefaultFilterItems().empty());
}

TEST_F(MenuManagerTest, DefaultValueIsTheFirstChoiceOfATypeTheMenuShows) {
  switchTo("movie");
  struct Case {
    const char* type;
    std::optional<std::string> want;
  };
  // Movie's menu has no "date", so the answer is nullopt and not the "total" that the fixed
  // defaults hold. An empty type name is treated the same way.
  const Case cases[] = {{"region", "all"}, {"order", "pl"}, {"date", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(manager->getDefaultValue(Json(), c.type), c.want) << c.type;
  EXPECT_EQ(manager->getDefaultValue(Json("anything"), "karma"), "all") << "the first argument does not matter";

  switchTo("sport");
  EXPECT_EQ(manager->getDefaultValue(Json(), "date"), "total");
  switchTo("selective");   // no menu
  EXPECT_EQ(manager->getDefaultValue(Json(), "region"), std::nullopt);
}

TEST_F(MenuManagerTest, ListPageAddressesCarryTheDefaultsOrTheChosenFilters) {
  const std::string front = KesServerSettings::shared().baseAddress(KesServerSettings::Role::JsonFrontEnd);
  switchTo("movie");
  struct Case {
    std::optional<std::string> channel;
    std::string want;
  };
  // No channel means the current one, here movie. Filter parameters follow the menu's order, then
  // come paging and the channel. Sport uses /video/ with "videotype" where movie uses /list/ with
  // "type", and a channel without a menu yields only the common tail.
  const Case cases[] = {
      {std::nullopt, front + "/list/?cli=ipad&ver=1.2.2.2&region=all&cate=all&rdate=all&karma=all&order=pl"
                             "&page=1&pagesize=15&type=movie&jk=0573"},
      {"sport", front + "/video/?cli=ipad&ver=1.2.2.2&cate=all&date=total&order=pl&page=1&pagesize=15"
                        "&videotype=sport&jk=0573"},
      {"selective", "&jk=0573"},
  };
  for (const auto& c : cases) EXPECT_EQ(manager->getDefaultUrl(c.channel), c.want) << c.channel.value_or("current");

  // With nothing chosen, the filter address leaves out the defaults entirely, while the default
  // address spells out each of them.
  EXPECT_EQ(manager->getCurrentFilterUrl(), front + "/list/?cli=ipad&ver=1.2.2.2&page=1&pagesize=15&type=movie&jk=0573");
  choose("region", "cn");
  choose("cate", "action");
  // "cate" precedes "region" although the region was chosen first, because the parameters follow
  // the order of the chosen dictionary.
  EXPECT_EQ(manager->getCurrentFilterUrl(),
            front + "/list/?cli=ipad&ver=1.2.2.2&cate=action&region=cn&page=1&pagesize=15&type=movie&jk=0573");

  // A key from the server is escaped, so it cannot add parameters.
  deliverMenu(*manager, "variety", Json::parse(R"({
    "content": {"cate": {"type_title": "类型", "list": [{"key": "a&page=9", "title": "甲"}]}}, "sort": ["cate"]})"));
  // "a&page=9" becomes "a%26page%3D9", so the address has a single page parameter, page=1. This
  // menu has no order list, and no order is sent.
  EXPECT_EQ(manager->getDefaultUrl("variety"),
            front + "/list/?cli=ipad&ver=1.2.2.2&cate=a%26page%3D9&page=1&pagesize=15&type=variety&jk=0573");
}

}  // namespace
