// Helpers of the filter-menu tests: a throw-away home, the fixture service
// with the JSON front end pointed at it, a fresh MenuManager whose six menus
// came from the fixture, and a main screen that writes down its calls.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/UI/MainView/Filter/FilterDisToUIDelegateEntity.h"
#include "Classes/UI/MainView/Filter/KesFilterMenuItemEntity.h"
#include "Classes/UI/MainView/Filter/KesFilterResponseDataEntity.h"
#include "Classes/UI/MainView/MainViewControllerBase.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/TemporaryHome.h"

namespace filtertest {

using kes::test::fixture;
using kes::test::TemporaryHome;

inline bool waitFor(const std::function<bool()>& done, double seconds = 10) {
  return kes::RunLoop::main().runUntil(done, seconds);
}

// The requests the fixture saw for one path, in order.
inline std::vector<kes::Json> requestsTo(const std::string& path) {
  std::vector<kes::Json> found;
  for (const auto& record : fixture().requests()) {
    if (record.value("path", "") == path) found.push_back(record);
  }
  return found;
}

// The query parameter `key` of a recorded request; "" with present=false when absent.
inline std::string queryValue(const kes::Json& record, const std::string& key, bool* present = nullptr) {
  if (present) *present = false;
  for (const auto& pair : record["query"]) {
    if (pair[0] != key) continue;
    if (present) *present = true;
    return pair[1].get<std::string>();
  }
  return "";
}

struct RecordingMainView : MainViewControllerBase {
  std::vector<kes::Json> filterDics;
  int titleRefreshes = 0;
  void sendFilterDic(const kes::Json& filterDic) override { filterDics.push_back(filterDic); }
  void refreashFilterTitleMenu() override { ++titleRefreshes; }
};

// A channel menu from reply JSON, as a filter-menu request would hand it over.
inline std::shared_ptr<KesFilterResponseDataEntity> menuFromReply(const kes::Json& reply) {
  auto menu = std::make_shared<KesFilterResponseDataEntity>();
  menu->loadFromDic(reply);
  return menu;
}

inline void deliverMenu(MenuManager& manager, const std::string& channelKey, const kes::Json& reply) {
  auto entity = std::make_shared<FilterDisToUIDelegateEntity>();
  entity->dataType = 12;
  entity->channelKey = channelKey;
  entity->kesFilterResponseDataEntity = menuFromReply(reply);
  manager.ReloadDataWithType(entity);
}

// The main loop on the real clock (the fixture answers over loopback) and a
// fresh MenuManager holding the six fixture menus.
struct MenuManagerTest : ::testing::Test {
  void SetUp() override {
    kes::RunLoop::main().bindToCurrentThread();
    kes::RunLoop::main().useRealClock();
    fixture().reset();
    MenuManager::resetSharedInstance();
    manager = MenuManager::sharedInstance();
    ASSERT_TRUE(waitFor([&] { return manager->menuDictionary.size() == 6; })) << "the fixture menus did not arrive";
    manager->mainViewController = mainView;
  }
  void TearDown() override {
    manager.reset();
    MenuManager::resetSharedInstance();
    kes::RunLoop::main().runFor(0.05);
  }

  // The channel switch of the main screen: new channel, its defaults shown.
  void switchTo(const std::string& channelKey) {
    manager->currentChannelKey = channelKey;
    manager->clearCurrentFilterMenuArray();
    manager->resetCurrentData();
  }
  // A choice as the filter panel makes it: the type's choices first, then the key.
  void choose(const std::string& typeKey, const std::string& choiceKey) {
    manager->getFilterSecondLevelItemArray(typeKey);
    manager->sendFilterSecondLevelKey(choiceKey);
  }
  std::vector<std::string> keysOf(const MenuManager::MenuItems& items) {
    std::vector<std::string> keys;
    for (const auto& item : items) keys.push_back(item->key);
    return keys;
  }

  TemporaryHome home;
  std::shared_ptr<MenuManager> manager;
  std::shared_ptr<RecordingMainView> mainView = std::make_shared<RecordingMainView>();
};

}  // namespace filtertest
