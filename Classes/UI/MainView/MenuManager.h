// The process-wide keeper of channel and filter state on the main screen:
// the channel tables, the filter menus of the six list channels (they stay
// for the life of the process and are only replaced by newer replies), the
// channel shown, the filter choices of the current channel and its saved
// filter combinations. The panels, rows and the main screen read it; it
// builds the parameters of the list-page requests.
//
// It is also where the main screen controller and the right slide-in menu
// register themselves; both are held weakly, so a screen that is gone is
// never called.
//
// Three selections, all keyed by filter type:
//   chosen  (currentFilterMenuDictionary)      only choices that differ from
//                                              their type's default
//   shown   (currentShowFilterMenuDictionary)  the choice shown for each type
//                                              of the channel, defaults and
//                                              the sort order ("order") included
//   default (getDefaultFilterItems)            the first choice of each type
//
// Saved combinations: Documents/<channel key>"CommonSearchItem", the newest
// first, at most 15 lines after a save (CommonSearchItemFormat, CommonFileManager).
//
// Thread: main thread only. The instance is published before its first menu
// requests, whose cache-only replies arrive inside them.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Classes/UI/MainView/Filter/KesFilterItemInfomation.h"
#include "Platform/Foundation/JsonValue.h"

class KesFilterMenuItemEntity;
class KesFilterResponseDataEntity;
class KesFilterSortItemEntity;
class MainViewControllerBase;
class RightMenuView;

class MenuManager : public UIReloadDataDelegate, public std::enable_shared_from_this<MenuManager> {
 public:
  using FilterItems = std::vector<KesFilterItemInfomation>;
  using FilterItemDictionary = std::map<std::string, KesFilterItemInfomation>;   // type key -> item
  using MenuItems = std::vector<std::shared_ptr<KesFilterMenuItemEntity>>;
  using SavedLines = std::vector<FilterItems>;

  static constexpr size_t kMaxOlderSavedLines = 14;

  static std::shared_ptr<MenuManager> sharedInstance();
  // Tests: forgets the instance; the next sharedInstance() makes a new one.
  static void resetSharedInstance();

  MenuManager(const MenuManager&) = delete;
  MenuManager& operator=(const MenuManager&) = delete;

  std::shared_ptr<KesFilterResponseDataEntity> currentKesFilterResponseDataEntity;
  std::weak_ptr<MainViewControllerBase> mainViewController;
  std::weak_ptr<RightMenuView> rightMenuView;
  std::string currentChannelKey;
  std::string currentFilterItemType_key;
  std::map<std::string, std::shared_ptr<KesFilterResponseDataEntity>> menuDictionary;
  FilterItemDictionary currentFilterMenuDictionary;
  FilterItemDictionary currentShowFilterMenuDictionary;
  std::string currentNavigationChannelKey;
  std::string recordChannelKey;
  bool ifNeedToUpdateRecordChannelKey = false;
  MenuItems channelMenuItemArray;   // nothing sets or reads it

  // ---- channel tables ----
  static std::vector<std::string> getChannelMenuButtonChannelKeyArray();
  static std::vector<std::string> getChannelMenuButtonLabelTextArray();
  static std::vector<std::string> getChannelMenuButtonImageNameArray();
  static std::vector<std::string> getChannelKeyArray();   // the six list channels

  // ---- menus ----
  void getMenuDictionary();
  void getMenuDictionaryFromLocal();
  void getMenuDictionaryFromNet();
  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override;
  bool isHaveTheMenuWithChannelKey(const std::string& channelKey);

  // ---- channel state ----
  const std::string& getRecordChannelKey() const { return recordChannelKey; }
  void openRecordChannelKeySwitch() { ifNeedToUpdateRecordChannelKey = true; }
  std::optional<std::string> getCurrentChannelTitle() const;
  std::optional<std::string> getCurrentChannelTitle(const std::vector<std::string>& labels,
                                                    const std::vector<std::string>& keys) const;
  std::vector<std::string> getCurrentChannelFilterTypeKeyArray() const;

  // ---- menu content of the current channel ----
  FilterItems getDefaultFilterItems() const;
  MenuItems getFilterFirstLevelItemArray() const;
  // Makes the type the current filter type.
  MenuItems getFilterSecondLevelItemArray(const std::string& typeKey);
  MenuItems getFilterSecondLevelItemArrayWithTheKey(const std::string& typeKey) const;
  MenuItems getFilterOrderArray() const;
  std::shared_ptr<KesFilterSortItemEntity> getCurrentFilterSortItemEntity() const;

  // ---- selection ----
  void sendFilterSecondLevelKey(const std::string& choiceKey);
  bool isTheCurrentShowFilterMenuDictionaryHasTheSameKey(const std::string& choiceKey) const;
  std::optional<std::string> getSelectedFilterSecondLevelKey() const;
  bool isTheDefualtKey(const std::string& typeKey, const std::string& choiceKey) const;
  bool isHaveTheKeyInCurrentShowFilterMenuDictionary(const std::string& typeKey) const;
  void sendCurrentOrderKey(const std::string& orderKey);
  std::optional<std::string> getCurrentOrderKey() const;
  std::optional<std::string> getDefaultOrderKey() const;
  // The default choice's key of the type `Field` in the current menu; nothing,
  // with an error line, when the menu's "sort" lacks the type. The default
  // depends on the type alone: the first argument is taken and not read.
  std::optional<std::string> getDefaultValue(const kes::Json& value, const std::string& Field) const;
  void resetOrderKeyToDefaultKey();
  void currentShowFilterMenuArrayAddItems();
  void resetCurrentData();
  void clearCurrentFilterMenuArray();
  std::vector<std::string> getCurrentFilterItemTitleArray() const;

  // ---- list-page parameters ----
  kes::Json getDefaultDic() const;
  kes::Json getCurrentFilterItemsDic() const;
  // The whole address of page 1 of a list channel (the current one when none
  // is named) with its default choices, or of the current channel with its
  // chosen filters. A channel without a list gives only the channel-code tail.
  std::string getDefaultUrl(const std::optional<std::string>& channelKey = std::nullopt) const;
  std::string getCurrentFilterUrl() const;

  // ---- saved combinations of the current channel ----
  void writeFilterItemsToCommonFile();
  std::vector<std::string> getCommonButtonShowArray();
  void readCommonFileDeleteIndexAt(size_t index);

 private:
  MenuManager();
  void initItem();
  void requestMenus(int sourceType);
  std::shared_ptr<KesFilterResponseDataEntity> currentMenu() const;
  std::shared_ptr<KesFilterResponseDataEntity> menuOf(const std::string& channelKey) const;
  static FilterItems defaultFilterItemsOf(const KesFilterResponseDataEntity& menu);
  bool isTvOrCartoonChannel() const;

  // Recording a choice.
  void addFirstLevelMenuItem(KesFilterItemInfomation& item) const;
  void addSecondLevelMenuItem(KesFilterItemInfomation& item, const std::string& choiceKey);
  void ifNeedToResetCate(const std::string& typeKey);
  void resetCurrentShowFilterMenuDictionaryCateToDefault();
  void if_ChannelIsTvOrCarttoon_AndChangeKeyIsRegion_ThenResetCate(const std::string& typeKey);
  void resetCurrentShowFilterMenuDictionaryItems(const KesFilterItemInfomation& item);
  void currentFilterMenuArrayAddItem(const KesFilterItemInfomation& item);
  void currentFilterMenuArrayRemoveItem(const KesFilterItemInfomation& item);
  bool isDefaultFilterItemInfomationHasTheSameKey(const KesFilterItemInfomation& item) const;
  void resetTypeToDefault(const std::string& typeKey);

  // List-page addresses.
  static std::string listPageUrl(const std::string& channelKey, const std::string& filterPairs);
  static std::string getFilterItemsStr(const FilterItems& items);
  std::string getCurrentFilterItemsStr() const;

  // Saved combinations.
  std::optional<SavedLines> getCommonButtonContentArray();
  std::string readCommonFile() const;
  bool keepsSavedItem(const KesFilterItemInfomation& item);
  bool isHaveTheSameFilterTypeKey(const std::string& typeKey) const;
  bool isHaveTheSameFilterItemAsTheDefaultValue(const KesFilterItemInfomation& item) const;
  bool isTheSecondFilterItemHasTheKey(const KesFilterItemInfomation& item);
  std::string readCommonFileAndCheckItemCount();
  static FilterItemDictionary changeArrayToDic(const FilterItems& items);
  std::string changeFilterItemInfomationToStr(const FilterItemDictionary& items) const;
  std::string linesToText(const SavedLines& lines) const;
  void isHaveTheSameFilterItem();
  void rewriteToCommonFile(const SavedLines& lines);
  std::string createWriteToCommonStr(const FilterItemDictionary& items);
  void writeToCommonFile(const std::string& text);
  void sendCommonFilterUrl(const FilterItems& line);
};
