// A test over the real main screen against the fixture service on the real
// clock: shared state reset before each test, the screen opened in a key
// window as a user past the introduction sees it, and the touches, waits and
// pictures such tests drive it with. Header only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Common/KesPrompt.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MainView/UILandscapeTableView.h"
#include "Classes/UI/MainView/ViewController.h"
#include "Classes/UI/Setting/countManager.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Animator.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/NetworkState.h"
#include "tests/support/TemporaryHome.h"

namespace kes::test {

class MainScreenFixture : public ::testing::Test {
 protected:
  explicit MainScreenFixture(std::string picturesFolder) : pictures_(std::move(picturesFolder)) {}

  void SetUp() override {
    RunLoop::main().bindToCurrentThread();
    RunLoop::main().reset();
    RunLoop::main().useRealClock();
    Animator::reset();
    fixture().reset();
    setNetworkReachable(true);
    KesPrompt::sharedInstance().reset();
    MenuManager::resetSharedInstance();
    UILandscapeTableView::resetItemPressPending();
  }
  void TearDown() override {
    closeMainScreen();
    RunLoop::main().reset();
  }

  void openMainScreen() {
    // A user past the new-user introduction: no automatic menus, guides or
    // lock-screen buttons between the input and the screen.
    countManager::getInstance().pastIntroductionForTesting();
    window = std::make_shared<Window>(Screen::mainScreen().bounds());
    screen = std::make_shared<::ViewController>();
    screen->init();
    window->setRootViewController(std::make_shared<NavigationController>(screen));
    window->makeKeyAndVisible();
  }
  // Lets the closed screen's last posts run and puts the network back.
  void closeMainScreen() {
    window.reset();
    screen.reset();
    RunLoop::main().runFor(0.05);
    setNetworkReachable(true);
  }
  std::shared_ptr<NavigationController> navigation() const {
    return std::dynamic_pointer_cast<NavigationController>(window->rootViewController());
  }
  UILandscapeTableView& table() { return *screen->listpageView; }

  static bool waitFor(const std::function<bool()>& done, double seconds = 20) {
    return RunLoop::main().runUntil(done, seconds);
  }
  static void settle(double seconds) { RunLoop::main().runFor(seconds); }
  bool waitForChannel(const std::string& key) {
    return waitFor([&] { return table().QA[2] == "init" && table().QA[0] == key; });
  }

  void tap(Point p) {
    const int id = window->touchDown(p);
    if (id >= 0) window->touchUp(id, p);
  }
  // A finger across the page at y 400 in twelve steps, a sixtieth of a second each.
  void swipe(double fromX, double toX) {
    const int id = window->touchDown({fromX, 400});
    for (int i = 1; i <= 12; ++i) {
      settle(1.0 / 60);
      window->touchMove(id, {fromX + (toX - fromX) * i / 12, 400});
    }
    window->touchUp(id, {toX, 400});
  }
  // Writes the screen as it stands to the pictures folder for a person to open.
  Image picture(const std::string& name) {
    Image shot = window->renderScreen();
    FileManager::createDirectories(pictures_);
    shot.writePng(pictures_ + "/" + name);
    return shot;
  }

  static std::vector<Json> requestsTo(const std::string& path) {
    std::vector<Json> found;
    for (const auto& request : fixture().requests())
      if (request["path"] == path) found.push_back(request);
    return found;
  }
  static std::string queryValue(const Json& request, const std::string& key) {
    for (const auto& pair : request["query"])
      if (pair[0] == key) return pair[1].get<std::string>();
    return "";
  }
  static bool promptShownOrWaiting(unsigned type) {
    const auto& prompt = KesPrompt::sharedInstance();
    if (prompt.currentPromptInfo() && prompt.currentPromptInfo()->type == type) return true;
    for (const auto& waiting : prompt.promptWaitingList())
      if (waiting.type == type) return true;
    return false;
  }

  TemporaryHome home;
  std::shared_ptr<Window> window;
  std::shared_ptr<::ViewController> screen;

 private:
  std::string pictures_;
};

}  // namespace kes::test
