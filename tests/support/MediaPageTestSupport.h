// Helpers of the detail-page tests: the fixture service with every role
// pointed at it, the main loop on the real clock (replies cross a process),
// a throw-away home, a key window whose root is a navigation controller,
// taps, and screenshots written under the build folder for a person to open.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Classes/Download/DBServiceMediaDownload.h"
#include "Classes/Download/DownloadManager.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/UI/MediaPage/MediaPageViewController.h"
#include "Classes/UI/Player/PlayManagerBase.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/NetworkState.h"
#include "tests/support/TemporaryHome.h"

namespace mediapagetest {

using kes::test::fixture;

class WindowDelegate : public kes::ApplicationDelegate {
 public:
  kes::Window* window() const override { return shown.get(); }
  std::shared_ptr<kes::Window> shown;
};

// The opener of a page: pops it on back, as the main screen does.
struct Opener : MediaPageViewControllerDelegate {
  kes::NavigationController* navigation = nullptr;
  int backs = 0;
  void didMediaPageViewControllerBackBtnClicked(MediaPageViewController&) override {
    ++backs;
    if (navigation) navigation->popViewControllerAnimated(false);
  }
};

class PageTest : public ::testing::Test {
 protected:
  // A fresh prompt queue past its first-start hold, as after launch.
  static void resetPrompts() {
    KesPrompt::sharedInstance().reset();
    KesPrompt::sharedInstance().firstBootPrompt(true);
  }

  void SetUp() override {
    kes::RunLoop::main().bindToCurrentThread();
    kes::RunLoop::main().useRealClock();
    fixture().reset();
    kes::test::setNetworkReachable(true);
    resetPrompts();
    PlayManagerBase::clearRecordedCalls();
    DownloadManager::sharedInstance().resetForTesting();
    DBServiceMediaDownload::sharedInstance().reinitialize();   // the table of this test's home
    DownloadManager::sharedInstance().loadAllTasks();
    window = std::make_shared<kes::Window>(kes::Screen::mainScreen().bounds());
    navigation = std::make_shared<kes::NavigationController>(std::make_shared<kes::ViewController>());
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    delegate->shown = window;
    application = std::make_unique<kes::Application>(delegate);
    opener->navigation = navigation.get();
  }
  void TearDown() override {
    navigation->popToRootViewControllerAnimated(false);
    kes::RunLoop::main().runFor(0.05);
    KesPrompt::sharedInstance().reset();
    application.reset();
    kes::test::setNetworkReachable(true);
  }

  static bool waitFor(const std::function<bool()>& done, double seconds = 20) {
    return kes::RunLoop::main().runUntil(done, seconds);
  }
  void settle(double seconds = 0.3) { kes::RunLoop::main().runFor(seconds); }

  // Opens the page of a sample title as the main screen does and waits for its record.
  std::shared_ptr<MediaPageViewController> open(const std::string& mid, const std::string& name = "") {
    auto page = std::make_shared<MediaPageViewController>();
    page->setMediaName(name);
    page->setMediaId(mid);
    page->setDelegate(opener);
    navigation->pushViewController(page, false);
    return page;
  }
  std::shared_ptr<MediaPageViewController> openLoaded(const std::string& mid) {
    auto page = open(mid);
    EXPECT_TRUE(waitFor([&] { return page->mediaEntity != nullptr; })) << mid;
    return page;
  }

  void tap(kes::Point p) {
    const int id = window->touchDown(p);
    if (id >= 0) window->touchUp(id, p);
  }
  void tapCentre(const kes::View& view) {
    // The shown screen's view is in landscape points, as taps are.
    const kes::Rect r = view.convertRectToView(view.bounds(), navigation->topViewController()->view().get());
    tap({r.x() + r.width() / 2, r.y() + r.height() / 2});
  }

  kes::Image shoot(const std::string& name) {
    const kes::Image shot = window->renderScreen();
    const auto folder = std::filesystem::path(KES_BINARY_DIR) / "tests" / "UI" / "MediaPage";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(shot.writePng((folder / (name + ".png")).string())) << name;
    return shot;
  }

  kes::test::TemporaryHome home;
  std::shared_ptr<WindowDelegate> delegate = std::make_shared<WindowDelegate>();
  std::unique_ptr<kes::Application> application;
  std::shared_ptr<kes::Window> window;
  std::shared_ptr<kes::NavigationController> navigation;
  std::shared_ptr<Opener> opener = std::make_shared<Opener>();
};

}  // namespace mediapagetest
