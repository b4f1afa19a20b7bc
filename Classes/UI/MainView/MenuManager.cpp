/*
 * Stores each channel's filter menu as its reply arrives and works out from it what can be chosen,
 * what has been chosen and what is shown. A choice is looked up in the current channel's menu,
 * then recorded in the shown selection and, when it differs from its type's default, in the chosen
 * one. Request parameters, page addresses and saved lines are built from these two selections. The
 * current menu is found through currentChannelKey, so that must name the channel first;
 * resetCurrentData then replaces the selections left by the previous channel.
 */
#include "Classes/UI/MainView/MenuManager.h"

#include <algorithm>

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/Utility/KesServerSettings.h"
#include "Classes/UI/MainView/Filter/CommonFileManager.h"
#include "Classes/UI/MainView/Filter/CommonSearchItemFormat.h"
#include "Classes/UI/MainView/Filter/FilterDisToUIDelegateEntity.h"
#include "Classes/UI/MainView/Filter/FilterDistribute.h"
#include "Classes/UI/MainView/Filter/KesFilterMenuItemEntity.h"
#include "Classes/UI/MainView/Filter/KesFilterResponseDataEntity.h"
#include "Classes/UI/MainView/Filter/KesFilterSortItemEntity.h"
#include "Classes/UI/MainView/MainViewControllerBase.h"
#include "Classes/Utility/AppInfomation.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UrlEscape.h"

namespace {

using kes::Json;

// The slot itself is allocated once and stays, so no static destructor runs on it at exit and late
// callers still find a valid slot. Being local to the function, it is set up on first use,
// whatever the order of other statics.
std::shared_ptr<MenuManager>& sharedSlot() {
  static auto* slot = new std::shared_ptr<MenuManager>();   // never freed
  return *slot;
}

constexpr const char* kRegionType = "region";
constexpr const char* kCateType = "cate";
constexpr const char* kOrderType = "order";

// The parameters of a list page before its channel's menu says otherwise.
Json makeDefaultValueForDefaultFilterItemDic() {
  return Json{{"region", "all"}, {"cate", "all"},     {"rdate", "all"},   {"karma", "all"}, {"udate", "all"},
              {"order", "pl"},   {"page", "1"},       {"pagesize", "15"}, {"date", "total"}};
}

}  // namespace

// The instance is published before it asks for its menus: the cache-only
// replies arrive inside those asks and may reach for the instance again,
// which must not find it missing.
std::shared_ptr<MenuManager> MenuManager::sharedInstance() {
  if (sharedSlot()) return sharedSlot();
  // The constructor is private, so std::make_shared cannot reach it. The menus are asked for here
  // and not in the constructor because weak_from_this(), used in requestMenus, is empty until a
  // shared_ptr owns the object.
  std::shared_ptr<MenuManager> made(new MenuManager());
  sharedSlot() = made;
  made->getMenuDictionary();
  return made;
}

void MenuManager::resetSharedInstance() {
  // Emptied first: whatever the old instance's end reaches for finds no instance.
  std::shared_ptr<MenuManager> old = std::move(sharedSlot());
}

MenuManager::MenuManager() { initItem(); }

void MenuManager::initItem() {
  currentKesFilterResponseDataEntity.reset();
  mainViewController.reset();
  rightMenuView.reset();
  currentChannelKey.clear();
  currentFilterItemType_key.clear();
  menuDictionary.clear();
  currentFilterMenuDictionary.clear();
  currentShowFilterMenuDictionary.clear();
  // "selective" has a navigation button but is not among getChannelKeyArray's channels, so no
  // filter menu is requested for it. currentChannelKey starts empty, and until it is set the
  // lookups of the current menu find nothing.
  currentNavigationChannelKey = "selective";
  recordChannelKey.clear();
  openRecordChannelKeySwitch();
  channelMenuItemArray.clear();
}

// ---- channel tables ----

std::vector<std::string> MenuManager::getChannelMenuButtonChannelKeyArray() {
  // The button tables for keys, labels and images belong together by position: index 2 is "tv",
  // "电视剧" and "Navigation_Tv". A channel must be added, moved or removed at the same index in each
  // of them.
  return {"selective", "movie", "tv", "variety", "cartoon", "entertainments", "sport"};
}

std::vector<std::string> MenuManager::getChannelMenuButtonLabelTextArray() {
  return {"精选", "电影", "电视剧", "综艺", "动漫", "娱乐", "roru"};
}

std::vector<std::string> MenuManager::getChannelMenuButtonImageNameArray() {
  return {"Navigation_Selection", "Navigation_Movie",          "Navigation_Tv",      "Navigation_Variety",
          "Navigation_Cartoon",   "Navigation_Entertainments", "Navigation_Olympics"};
}

std::vector<std::string> MenuManager::getChannelKeyArray() {
  // These are the channels requestMenus asks for. A new list channel also needs a branch in
  // listPageUrl, or its address consists of the tail alone.
  return {"movie", "tv", "variety", "cartoon", "entertainments", "sport"};
}

// ---- menus ----

void MenuManager::getMenuDictionary() {
  // The cached menus are asked for first, so they can be in place while the network is still
  // working. Both kinds of reply are stored under the same key, and the later network reply
  // replaces the cached menu.
  getMenuDictionaryFromLocal();
  getMenuDictionaryFromNet();
}

void MenuManager::getMenuDictionaryFromLocal() { requestMenus(1); }

void MenuManager::getMenuDictionaryFromNet() { requestMenus(3); }

// One distributor per request, so no request for a menu cancels another;
// each lives until its reply has been handed over.
void MenuManager::requestMenus(int sourceType) {
  for (const auto& channelKey : getChannelKeyArray()) {
    auto distribute = std::make_shared<FilterDistribute>();
    // The reference is weak, so a pending request does not keep this object alive after
    // resetSharedInstance. It must be set before the request is made, because a cached reply can
    // arrive inside requestFilterMenuWith.
    distribute->reloadDelegate = weak_from_this();
    distribute->channelKey = channelKey;
    distribute->requestFilterMenuWith(sourceType);
  }
}

// A menu not cached yet is left to the network ask that follows, quietly;
// a failed ask or a reply without channel is an error.
void MenuManager::ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) {
  auto filter = std::dynamic_pointer_cast<FilterDisToUIDelegateEntity>(entity);
  if (filter && filter->nothingCached && !filter->channelKey.empty()) {
    KES_LOG_TRACE();
    return;
  }
  // An entity of another type fails the cast above and ends here too, so only a reply with both a
  // menu and a channel key gets stored.
  if (!filter || !filter->kesFilterResponseDataEntity || filter->channelKey.empty()) {
    KES_LOG_ERROR();
    return;
  }
  // Whoever still holds the previous menu keeps it through its own shared_ptr. The selections are
  // not touched here; resetCurrentData is what rebuilds them from the menu.
  menuDictionary[filter->channelKey] = filter->kesFilterResponseDataEntity;
}

bool MenuManager::isHaveTheMenuWithChannelKey(const std::string& channelKey) {
  // The answer comes with a side effect: the menu found becomes
  // currentKesFilterResponseDataEntity. Clearing it first means a miss leaves null there and not
  // the menu of the channel asked about before.
  currentKesFilterResponseDataEntity.reset();
  auto it = menuDictionary.find(channelKey);
  if (it == menuDictionary.end()) return false;
  currentKesFilterResponseDataEntity = it->second;
  return true;
}

// Looked up afresh on each call, so a menu that has just been replaced by a newer reply is used at
// once.
std::shared_ptr<KesFilterResponseDataEntity> MenuManager::currentMenu() const { return menuOf(currentChannelKey); }

std::shared_ptr<KesFilterResponseDataEntity> MenuManager::menuOf(const std::string& channelKey) const {
  // find() is used because operator[] would insert a null menu for an unknown channel, and
  // isHaveTheMenuWithChannelKey would then report it as present.
  auto it = menuDictionary.find(channelKey);
  return it == menuDictionary.end() ? nullptr : it->second;
}

bool MenuManager::isTvOrCartoonChannel() const { return currentChannelKey == "tv" || currentChannelKey == "cartoon"; }

// ---- channel state ----

std::optional<std::string> MenuManager::getCurrentChannelTitle() const {
  return getCurrentChannelTitle(getChannelMenuButtonLabelTextArray(), getChannelMenuButtonChannelKeyArray());
}

std::optional<std::string> MenuManager::getCurrentChannelTitle(const std::vector<std::string>& labels,
                                                               const std::vector<std::string>& keys) const {
  // The position found in keys is used as an index into labels, so lists of different length are
  // refused before the lookup. For "tv" in the standard tables the position is 2, which gives
  // labels[2], "电视剧".
  if (labels.size() != keys.size()) {
    KES_LOG_ERROR();
    return std::nullopt;
  }
  auto it = std::find(keys.begin(), keys.end(), currentChannelKey);
  if (it == keys.end()) return std::nullopt;
  return labels[static_cast<size_t>(it - keys.begin())];
}

std::vector<std::string> MenuManager::getCurrentChannelFilterTypeKeyArray() const {
  auto menu = currentMenu();
  return menu ? menu->sortKeys() : std::vector<std::string>();
}

// ---- menu content ----

MenuManager::FilterItems MenuManager::getDefaultFilterItems() const {
  if (currentChannelKey.empty()) {
    KES_LOG_ERROR();
    return {};
  }
  auto menu = currentMenu();
  return menu ? defaultFilterItemsOf(*menu) : FilterItems();
}

MenuManager::FilterItems MenuManager::defaultFilterItemsOf(const KesFilterResponseDataEntity& menu) {
  FilterItems defaults;
  for (const auto& typeKey : menu.sortKeys()) {
    KesFilterItemInfomation item;
    item.type_key = typeKey;
    // The default of a type is the first entry of its list. A type with no list or a null first
    // entry still gets an item, with an empty key, so the result has one item per type in the
    // order of sortKeys().
    if (auto sortItem = menu.sortItem(typeKey)) {
      item.type_title = sortItem->type_title;
      if (!sortItem->list.empty() && sortItem->list.front()) {
        item.title = sortItem->list.front()->title;
        item.key = sortItem->list.front()->key;
      }
    }
    defaults.push_back(std::move(item));
  }
  return defaults;
}

MenuManager::MenuItems MenuManager::getFilterFirstLevelItemArray() const {
  MenuItems entries;
  auto menu = currentMenu();
  if (!menu) return entries;
  for (const auto& typeKey : menu->sortKeys()) {
    auto entry = std::make_shared<KesFilterMenuItemEntity>();
    entry->key = typeKey;
    // A type that is in the sort order but has no sort item is still listed, with its key and no
    // title. addSecondLevelMenuItem later refuses a type whose title is empty.
    if (auto sortItem = menu->sortItem(typeKey)) entry->title = sortItem->type_title;
    entries.push_back(std::move(entry));
  }
  return entries;
}

MenuManager::MenuItems MenuManager::getFilterSecondLevelItemArray(const std::string& typeKey) {
  // The type is remembered because sendFilterSecondLevelKey is later given only the key of the
  // choice and relies on this field to know which type it belongs to.
  currentFilterItemType_key = typeKey;
  return getFilterSecondLevelItemArrayWithTheKey(typeKey);
}

// In "tv" and "cartoon" the categories offered depend on the region shown.
MenuManager::MenuItems MenuManager::getFilterSecondLevelItemArrayWithTheKey(const std::string& typeKey) const {
  auto menu = currentMenu();
  auto sortItem = menu ? menu->sortItem(typeKey) : nullptr;
  if (!sortItem) return {};
  // Outside "tv" and "cartoon", and for types other than "cate", the plain list is the answer.
  // Only the remaining case needs the mapping from region key to categories.
  if (!isTvOrCartoonChannel() || typeKey != kCateType) return sortItem->list;
  if (sortItem->mapping.empty()) {
    KES_LOG_ERROR();
    return {};
  }
  // The region comes from the shown selection, which holds defaults too, so a region the user
  // never touched still counts. With "all" shown, the result is mapping["all"]; with no region
  // shown, or one the mapping lacks, it is empty.
  auto region = currentShowFilterMenuDictionary.find(kRegionType);
  if (region == currentShowFilterMenuDictionary.end()) return {};
  auto choices = sortItem->mapping.find(region->second.key);
  return choices == sortItem->mapping.end() ? MenuItems() : choices->second;
}

MenuManager::MenuItems MenuManager::getFilterOrderArray() const {
  auto menu = currentMenu();
  auto order = menu ? menu->sortItem(kOrderType) : nullptr;
  if (!order) {
    KES_LOG_ERROR();
    return {};
  }
  return order->list;
}

std::shared_ptr<KesFilterSortItemEntity> MenuManager::getCurrentFilterSortItemEntity() const {
  auto menu = currentMenu();
  return menu ? menu->sortItem(currentFilterItemType_key) : nullptr;
}

// ---- selection ----

void MenuManager::sendFilterSecondLevelKey(const std::string& choiceKey) {
  // The item is filled in two steps, first the type from currentFilterItemType_key, then the
  // choice within that type, and recorded last. The type must therefore have been opened through
  // getFilterSecondLevelItemArray beforehand.
  KesFilterItemInfomation item;
  addFirstLevelMenuItem(item);
  addSecondLevelMenuItem(item, choiceKey);
  resetCurrentShowFilterMenuDictionaryItems(item);
}

void MenuManager::addFirstLevelMenuItem(KesFilterItemInfomation& item) const {
  if (currentFilterItemType_key.empty()) {
    KES_LOG_ERROR();
    return;
  }
  for (const auto& entry : getFilterFirstLevelItemArray()) {
    if (entry->key != currentFilterItemType_key) continue;
    item.type_key = entry->key;
    item.type_title = entry->title;
    return;
  }
}

// The category goes back to its default before a region choice is recorded,
// since the categories offered change with the region.
void MenuManager::addSecondLevelMenuItem(KesFilterItemInfomation& item, const std::string& choiceKey) {
  if (!item.type_key.empty() && !item.type_title.empty()) {
    // The argument is the very field the called method assigns to, so that is a harmless
    // self-assignment and the current type stays as it is.
    for (const auto& choice : getFilterSecondLevelItemArray(currentFilterItemType_key)) {
      if (!choice || choice->key != choiceKey) continue;
      item.key = choice->key;
      item.title = choice->title;
      break;
    }
  } else {
    KES_LOG_ERROR();
  }
  // In "tv", choosing a region while a category is chosen first takes the category out of the
  // chosen selection and shows its default. Only afterwards does sendFilterSecondLevelKey record
  // the region.
  ifNeedToResetCate(currentFilterItemType_key);
}

void MenuManager::ifNeedToResetCate(const std::string& typeKey) {
  if_ChannelIsTvOrCarttoon_AndChangeKeyIsRegion_ThenResetCate(typeKey);
}

void MenuManager::if_ChannelIsTvOrCarttoon_AndChangeKeyIsRegion_ThenResetCate(const std::string& typeKey) {
  if (isTvOrCartoonChannel() && typeKey == kRegionType) resetCurrentShowFilterMenuDictionaryCateToDefault();
}

void MenuManager::resetCurrentShowFilterMenuDictionaryCateToDefault() { resetTypeToDefault(kCateType); }

void MenuManager::resetTypeToDefault(const std::string& typeKey) {
  // Going through the usual recording step keeps both selections in agreement: the default is
  // shown and the type disappears from the chosen ones. A type the menu lacks changes nothing.
  for (const auto& item : getDefaultFilterItems()) {
    if (item.type_key != typeKey) continue;
    resetCurrentShowFilterMenuDictionaryItems(item);
    return;
  }
}

void MenuManager::resetCurrentShowFilterMenuDictionaryItems(const KesFilterItemInfomation& item) {
  if (!item.isComplete()) {
    KES_LOG_ERROR();
    return;
  }
  // This keeps defaults out of the chosen selection. If "all" is the default of "cate", choosing
  // another key puts it in both selections; choosing "all" again erases "cate" from the chosen
  // ones and shows "all".
  if (isDefaultFilterItemInfomationHasTheSameKey(item)) {
    currentFilterMenuArrayRemoveItem(item);
  } else {
    currentFilterMenuArrayAddItem(item);
  }
  currentShowFilterMenuDictionary[item.type_key] = item;
}

void MenuManager::currentFilterMenuArrayAddItem(const KesFilterItemInfomation& item) {
  // Assigning by type key replaces an earlier choice, so each type has at most one chosen item.
  currentFilterMenuDictionary[item.type_key] = item;
}

void MenuManager::currentFilterMenuArrayRemoveItem(const KesFilterItemInfomation& item) {
  currentFilterMenuDictionary.erase(item.type_key);
}

// Compared within the item's own type: a choice whose key happens to be
// another type's default ("all") is still a choice.
bool MenuManager::isDefaultFilterItemInfomationHasTheSameKey(const KesFilterItemInfomation& item) const {
  for (const auto& defaultItem : getDefaultFilterItems()) {
    if (defaultItem.type_key == item.type_key && defaultItem.key == item.key) return true;
  }
  return false;
}

bool MenuManager::isTheCurrentShowFilterMenuDictionaryHasTheSameKey(const std::string& choiceKey) const {
  if (currentShowFilterMenuDictionary.empty()) {
    KES_LOG_ERROR();
    return false;
  }
  // Only the type currently open is compared, since the same key, such as "all", can occur in
  // several types.
  auto shown = currentShowFilterMenuDictionary.find(currentFilterItemType_key);
  return shown != currentShowFilterMenuDictionary.end() && shown->second.key == choiceKey;
}

std::optional<std::string> MenuManager::getSelectedFilterSecondLevelKey() const {
  if (currentFilterItemType_key.empty()) {
    KES_LOG_ERROR();
    return std::nullopt;
  }
  auto shown = currentShowFilterMenuDictionary.find(currentFilterItemType_key);
  if (shown == currentShowFilterMenuDictionary.end()) return std::nullopt;
  return shown->second.key;
}

bool MenuManager::isTheDefualtKey(const std::string& typeKey, const std::string& choiceKey) const {
  for (const auto& defaultItem : getDefaultFilterItems()) {
    KES_LOG_TRACE();
    // The first item of the type decides, so the loop ends there whether or not the key matches. A
    // type missing from the menu gives false.
    if (defaultItem.type_key == typeKey) return defaultItem.key == choiceKey;
  }
  return false;
}

bool MenuManager::isHaveTheKeyInCurrentShowFilterMenuDictionary(const std::string& typeKey) const {
  return currentShowFilterMenuDictionary.count(typeKey) != 0;
}

// Only the shown sort order changes: the chosen filters and the title stay.
void MenuManager::sendCurrentOrderKey(const std::string& orderKey) {
  std::string types;
  for (const auto& [typeKey, item] : currentShowFilterMenuDictionary) types += (types.empty() ? "" : ", ") + typeKey;
  kes::Log::format("testArray is (%s)", types.c_str());
  kes::Log::format("orderKey is %s", orderKey.c_str());
  auto order = currentShowFilterMenuDictionary.find(kOrderType);
  // When no order is shown, nothing is added, so a channel whose menu has no "order" does not gain
  // one.
  if (order != currentShowFilterMenuDictionary.end()) order->second.key = orderKey;
}

std::optional<std::string> MenuManager::getCurrentOrderKey() const {
  auto order = currentShowFilterMenuDictionary.find(kOrderType);
  if (order == currentShowFilterMenuDictionary.end()) return std::nullopt;
  return order->second.key;
}

std::optional<std::string> MenuManager::getDefaultOrderKey() const {
  for (const auto& defaultItem : getDefaultFilterItems()) {
    // An "order" type without choices gives an empty string here; nullopt means the menu is
    // missing or has no such type.
    if (defaultItem.type_key == kOrderType) return defaultItem.key;
  }
  return std::nullopt;
}

std::optional<std::string> MenuManager::getDefaultValue(const kes::Json& /*value*/, const std::string& Field) const {
  auto types = getCurrentChannelFilterTypeKeyArray();
  if (std::find(types.begin(), types.end(), Field) == types.end()) {
    KES_LOG_ERROR();
    return std::nullopt;
  }
  for (const auto& defaultItem : getDefaultFilterItems()) {
    // A type whose list is empty has a default item with an empty key. It gives nothing here, so
    // the caller never receives an empty value.
    if (defaultItem.type_key == Field && !defaultItem.key.empty()) return defaultItem.key;
  }
  return std::nullopt;
}

// Unlike sendCurrentOrderKey, which changes only the shown key, this goes through the recording
// step and so also removes an order from the chosen selection.
void MenuManager::resetOrderKeyToDefaultKey() { resetTypeToDefault(kOrderType); }

// The shown selection becomes exactly the channel's defaults, so no type of
// a channel shown before lingers in the list-page parameters.
void MenuManager::currentShowFilterMenuArrayAddItems() {
  currentShowFilterMenuDictionary.clear();
  FilterItems defaults = getDefaultFilterItems();
  if (defaults.empty()) KES_LOG_ERROR();
  // Stored directly, without the isComplete() check made for user choices, so a type without
  // choices also gets its entry. With no menu the shown selection stays empty.
  for (const auto& item : defaults) currentShowFilterMenuDictionary[item.type_key] = item;
}

void MenuManager::resetCurrentData() {
  currentFilterItemType_key.clear();
  // Nothing is chosen while the defaults are shown, because the chosen selection holds only
  // departures from them. The defaults are those of currentChannelKey, so it must be set before
  // this call.
  clearCurrentFilterMenuArray();
  currentShowFilterMenuArrayAddItems();
}

void MenuManager::clearCurrentFilterMenuArray() { currentFilterMenuDictionary.clear(); }

std::vector<std::string> MenuManager::getCurrentFilterItemTitleArray() const {
  std::vector<std::string> titles;
  // Walking the menu's types puts the titles in the menu's order; walking the map itself would
  // sort them by type key.
  for (const auto& typeKey : getCurrentChannelFilterTypeKeyArray()) {
    auto chosen = currentFilterMenuDictionary.find(typeKey);
    if (chosen != currentFilterMenuDictionary.end()) titles.push_back(chosen->second.title);
  }
  return titles;
}

// ---- list-page parameters ----

kes::Json MenuManager::getDefaultDic() const {
  // The fixed values are the base and the menu's first choices overwrite them type by type. If the
  // menu's "cate" list starts with another key, that replaces "all", while "page" stays "1" unless
  // the menu has a type of that name.
  Json dic = makeDefaultValueForDefaultFilterItemDic();
  if (currentChannelKey.empty()) {
    KES_LOG_ERROR();
    return dic;
  }
  auto menu = currentMenu();
  if (!menu) return dic;
  for (const auto& typeKey : menu->sortKeys()) {
    auto sortItem = menu->sortItem(typeKey);
    if (sortItem && !sortItem->list.empty() && sortItem->list.front()) dic[typeKey] = sortItem->list.front()->key;
  }
  return dic;
}

kes::Json MenuManager::getCurrentFilterItemsDic() const {
  Json dic = Json::object();
  if (!currentMenu()) {
    KES_LOG_ERROR();
    return dic;
  }
  // Only the shown types go in, defaults included; the fixed parameters of getDefaultDic, such as
  // "pagesize", are not merged in.
  for (const auto& [typeKey, item] : currentShowFilterMenuDictionary) dic[typeKey] = item.key;
  return dic;
}

// ---- list-page addresses ----

std::string MenuManager::getDefaultUrl(const std::optional<std::string>& channelKey) const {
  // value_or returns a temporary, and binding it to a const reference keeps it alive to the end of
  // the method. An empty string passed in counts as a named channel and is not replaced by the
  // current one.
  const std::string& channel = channelKey.value_or(currentChannelKey);
  auto menu = menuOf(channel);
  return listPageUrl(channel, menu ? getFilterItemsStr(defaultFilterItemsOf(*menu)) : "");
}

// Only chosen filters are written, so types left at their default do not appear in the address,
// whereas getDefaultUrl spells the defaults out.
std::string MenuManager::getCurrentFilterUrl() const { return listPageUrl(currentChannelKey, getCurrentFilterItemsStr()); }

std::string MenuManager::listPageUrl(const std::string& channelKey, const std::string& filterPairs) {
  auto q = [](const std::string& value) { return kes::UrlEscape::escapeComponent(value); };
  std::string front = KesServerSettings::shared().baseAddress(KesServerSettings::Role::JsonFrontEnd);
  std::string version = q(AppInfomation::getAppVersion());
  std::string url;
  // These two channels differ from the others in both the path and the name of the channel
  // parameter. filterPairs must arrive escaped and with its leading "&": "&region=x" for "movie"
  // lands between the version and "&page=1", with "&type=movie" after the page size.
  if (channelKey == "sport" || channelKey == "entertainments") {
    url = front + "/video/?cli=ipad&ver=" + version + filterPairs + "&page=1&pagesize=15&videotype=" + q(channelKey);
  } else if (channelKey == "movie" || channelKey == "tv" || channelKey == "variety" || channelKey == "cartoon") {
    url = front + "/list/?cli=ipad&ver=" + version + filterPairs + "&page=1&pagesize=15&type=" + q(channelKey);
  }
  return url + "&jk=" + BaseRequestEntity::kChannelCode;
}

// "&type=key" per item; a type without a choice adds nothing. Each part is
// escaped on its own, so a key from the server can never add parameters.
std::string MenuManager::getFilterItemsStr(const FilterItems& items) {
  std::string pairs;
  for (const auto& item : items) {
    if (item.type_key.empty() || item.key.empty()) continue;
    pairs += "&" + kes::UrlEscape::escapeComponent(item.type_key) + "=" + kes::UrlEscape::escapeComponent(item.key);
  }
  return pairs;
}

std::string MenuManager::getCurrentFilterItemsStr() const {
  FilterItems chosen;
  // The map is sorted by type key, so "cate" comes before "region" whatever the order of choosing,
  // and the same choices give the same address.
  for (const auto& [typeKey, item] : currentFilterMenuDictionary) chosen.push_back(item);
  return getFilterItemsStr(chosen);
}

// ---- saved combinations ----

void MenuManager::writeFilterItemsToCommonFile() {
  // The old copy has to go first, because createWriteToCommonStr reads the file again to collect
  // the older lines. With nothing chosen it returns an empty text and no line is added.
  isHaveTheSameFilterItem();
  writeToCommonFile(createWriteToCommonStr(currentFilterMenuDictionary));
}

std::vector<std::string> MenuManager::getCommonButtonShowArray() {
  std::vector<std::string> texts;
  auto lines = getCommonButtonContentArray();
  if (!lines) return texts;
  for (const auto& line : *lines) {
    std::string text;
    for (const auto& item : line) {
      if (item.type_key == kOrderType) continue;
      text += (text.empty() ? "" : "/") + item.title;
    }
    // A line whose items were all skipped still adds an empty text, so positions here match the
    // index readCommonFileDeleteIndexAt expects. Two titles A and B are shown as "A/B".
    texts.push_back(std::move(text));
  }
  return texts;
}

void MenuManager::readCommonFileDeleteIndexAt(size_t index) {
  auto lines = getCommonButtonContentArray();
  if (!lines || index >= lines->size()) return;
  // Copied before the erase, which destroys the element; the copy is applied and saved again
  // below.
  FilterItems line = (*lines)[index];
  lines->erase(lines->begin() + static_cast<std::ptrdiff_t>(index));
  rewriteToCommonFile(*lines);   // lines without kept items are not written back
  // The earlier choices are cleared so that the saved line replaces them and does not mix with
  // them.
  resetCurrentData();
  sendCommonFilterUrl(line);
  // The line was taken out of the file above, so it is now written back once, at the top: from A,
  // B, C, index 1 leads to A, C and then to B, A, C.
  writeToCommonFile(createWriteToCommonStr(changeArrayToDic(line)));
}

std::string MenuManager::readCommonFile() const {
  if (currentChannelKey.empty()) {
    KES_LOG_ERROR();
    return "";
  }
  // The channel key selects the file, so each channel has its own saved combinations.
  return CommonFileManager().readFile(currentChannelKey);
}

// Each saved line with only the items the channel's menu still offers as
// non-default choices; nullopt when the file has no content.
std::optional<MenuManager::SavedLines> MenuManager::getCommonButtonContentArray() {
  std::string text = readCommonFile();
  if (text.empty()) {
    KES_LOG_ERROR();
    return std::nullopt;
  }
  SavedLines lines;
  for (const auto& line : CommonSearchItemFormat::spiltReadStreamToLineArray(text)) {
    FilterItems kept;
    for (const auto& item : CommonSearchItemFormat::pasteFilterItemsArrray(line)) {
      if (keepsSavedItem(item)) kept.push_back(item);
    }
    // A line that lost all its items is kept as an empty one, so that the indexes used by the
    // callers do not shift. linesToText leaves such lines out when writing.
    lines.push_back(std::move(kept));
  }
  return lines;
}

bool MenuManager::keepsSavedItem(const KesFilterItemInfomation& item) {
  // With "all" as the default of "cate", a saved "all" is dropped, as is a key the menu no longer
  // lists. The choice is looked up last, only for items that pass the two cheaper checks.
  return isHaveTheSameFilterTypeKey(item.type_key) && !isHaveTheSameFilterItemAsTheDefaultValue(item) &&
         isTheSecondFilterItemHasTheKey(item);
}

bool MenuManager::isHaveTheSameFilterTypeKey(const std::string& typeKey) const {
  if (currentChannelKey.empty()) {
    KES_LOG_ERROR();
    return false;
  }
  if (menuDictionary.empty()) return true;   // no menu has arrived: nothing to check against
  auto keys = getCurrentChannelFilterTypeKeyArray();
  return std::find(keys.begin(), keys.end(), typeKey) != keys.end();
}

bool MenuManager::isHaveTheSameFilterItemAsTheDefaultValue(const KesFilterItemInfomation& item) const {
  return isDefaultFilterItemInfomationHasTheSameKey(item);
}

bool MenuManager::isTheSecondFilterItemHasTheKey(const KesFilterItemInfomation& item) {
  // The lookup also makes the item's type the current filter type, which is why the methods built
  // on it are not const. An empty list offers nothing to check against, so the item is kept.
  MenuItems choices = getFilterSecondLevelItemArray(item.type_key);
  if (choices.empty()) return true;
  return std::any_of(choices.begin(), choices.end(), [&](const auto& choice) { return choice && choice->key == item.key; });
}

std::string MenuManager::readCommonFileAndCheckItemCount() {
  auto lines = getCommonButtonContentArray();
  if (!lines) return "";
  // The cut leaves room for the line about to be added on top: 14 older lines and the new one make
  // 15. The newest come first, so the oldest are the ones lost.
  if (lines->size() > kMaxOlderSavedLines) lines->resize(kMaxOlderSavedLines);
  return linesToText(*lines);
}

MenuManager::FilterItemDictionary MenuManager::changeArrayToDic(const FilterItems& items) {
  FilterItemDictionary dictionary;
  // If a type occurs twice in the line, the later item wins.
  for (const auto& item : items) dictionary[item.type_key] = item;
  return dictionary;
}

// The items in the order of the channel menu's "sort", only for its types.
std::string MenuManager::changeFilterItemInfomationToStr(const FilterItemDictionary& items) const {
  FilterItems ordered;
  for (const auto& typeKey : getCurrentChannelFilterTypeKeyArray()) {
    auto item = items.find(typeKey);
    if (item != items.end()) ordered.push_back(item->second);
  }
  return CommonSearchItemFormat::lineOfItems(ordered);
}

std::string MenuManager::linesToText(const SavedLines& lines) const {
  std::string text;
  for (const auto& line : lines) {
    std::string written = changeFilterItemInfomationToStr(changeArrayToDic(line));
    // Skipping empty results and adding the break only between lines avoids blank lines in the
    // file: A, an empty line and B become A and B.
    if (written.empty()) continue;
    text += (text.empty() ? "" : "\n") + written;
  }
  return text;
}

// Drops the saved line equal to the chosen filters (same types, same keys),
// so that saving it again moves it to the top instead of copying it.
void MenuManager::isHaveTheSameFilterItem() {
  auto lines = getCommonButtonContentArray();
  if (!lines) return;
  auto sameAsChosen = [this](const FilterItems& line) {
    // With equal sizes and one item per type, finding every item of the line among the chosen ones
    // is enough to prove both sets equal. Without the size check, a line with only "region" would
    // match a choice of "region" and "cate".
    if (line.size() != currentFilterMenuDictionary.size()) return false;
    return std::all_of(line.begin(), line.end(), [this](const KesFilterItemInfomation& item) {
      auto chosen = currentFilterMenuDictionary.find(item.type_key);
      return chosen != currentFilterMenuDictionary.end() && chosen->second.key == item.key;
    });
  };
  auto match = std::find_if(lines->begin(), lines->end(), sameAsChosen);
  if (match == lines->end()) return;
  lines->erase(match);
  rewriteToCommonFile(*lines);
}

void MenuManager::rewriteToCommonFile(const SavedLines& lines) {
  // An empty text is written as well, since removing the last saved line has to empty the file.
  // The lines have passed through keepsSavedItem, so items dropped there leave the file too.
  CommonFileManager().writeFile(linesToText(lines), currentChannelKey);
}

// The combination as the newest line, then at most 14 older ones; "" when
// the combination writes as nothing.
std::string MenuManager::createWriteToCommonStr(const FilterItemDictionary& items) {
  std::string line = changeFilterItemInfomationToStr(items);
  if (line.empty()) return "";
  std::string older = readCommonFileAndCheckItemCount();
  return older.empty() ? line : line + "\n" + older;
}

void MenuManager::writeToCommonFile(const std::string& text) {
  // Here an empty text means there is no combination to save, and writing it would wipe the lines
  // already in the file.
  if (text.empty()) return;
  CommonFileManager().writeFile(text, currentChannelKey);
}

void MenuManager::sendCommonFilterUrl(const FilterItems& line) {
  // The choices are recorded before the screen is looked up, so the selections are up to date even
  // when the screen is gone. They must also be in place before the title is refreshed and the
  // parameters are built.
  for (const auto& item : line) resetCurrentShowFilterMenuDictionaryItems(item);
  auto mainView = mainViewController.lock();
  if (!mainView) {
    KES_LOG_ERROR();
    return;
  }
  mainView->refreashFilterTitleMenu();
  mainView->sendFilterDic(getCurrentFilterItemsDic());
}
