// Shared set-up of the application tests: a throw-away home, the network
// state forced reachable with the probe hosts on 127.0.0.1, every server role
// at one fixture service for the whole program, the neighbouring services'
// stand-ins back at rest, and an Application with our AppDelegate.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/App/AppDelegate.h"
#include "Classes/App/AppLaunch_BackOrForegroundEvent.h"
#include "Classes/DataCenter/AsynNetwork.h"
#include "Classes/Download/DownloadManager.h"
#include "Classes/UI/MainView/Model/SelectiveChannelUnReadNotifyController.h"
#include "Classes/UI/MainView/Model/SelectivePageEntity.h"
#include "Classes/UI/MainView/ViewController.h"
#include "Classes/UI/Player/AdDataDistribute.h"
#include "Classes/UI/Player/AdMaterialManager.h"
#include "Classes/UI/Player/DBServiceADMaterial.h"
#include "Classes/UI/StatManager/BaseInfoReportManager.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/Reachability.h"
#include "Platform/UIKit/Animator.h"
#include "Platform/UIKit/Application.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryHome.h"

namespace apptest {

using kes::test::fixture;
using kes::test::LogCapture;
using kes::test::TemporaryHome;

// A main screen whose channel table is faked: which channel shows and the
// highlights page it holds. It builds none of the real screen's parts, so it
// asks the servers for nothing.
class FakeMainScreen : public ViewController {
 public:
  void viewDidLoad() override { kes::ViewController::viewDidLoad(); }
  bool showsHighlights = false;
  std::shared_ptr<SelectivePageEntity> heldPage;
  bool isCurChannelIsSelectiveChannel() const override { return showsHighlights; }
  std::shared_ptr<SelectivePageEntity> getCurrentSelectiveChannelData() const override { return heldPage; }
};

// A highlights page of one section carrying these mids.
inline std::shared_ptr<SelectivePageEntity> highlightsPageWithMids(const std::vector<std::string>& mids) {
  kes::Json items = kes::Json::array();
  for (const auto& mid : mids) items.push_back({{"mid", mid}});
  auto page = std::make_shared<SelectivePageEntity>();
  page->setDataLists(kes::Json::array({{{"type_title", "index"}, {"media_list", {{"media_list", items}}}}}));
  return page;
}

class AppTest : public ::testing::Test {
 protected:
  // Virtual clock unless a test needs real replies from the fixture service.
  explicit AppTest(bool virtualClock = true) : virtualClock_(virtualClock) {}

  void SetUp() override {
    kes::RunLoop::main().bindToCurrentThread();
    kes::RunLoop::main().reset();
    if (virtualClock_)
      kes::RunLoop::main().useVirtualClock();
    else
      kes::RunLoop::main().useRealClock();
    kes::Animator::reset();

    kes::Reachability::setProbeHosts("127.0.0.1", "127.0.0.1");
    kes::Reachability::setForcedStatus(kes::Reachability::ReachableViaOther);
    CurrentNetType::sharedInstance().setNetStatus(kes::Reachability::ReachableViaOther);
    // The cookie jar is written when the program ends, after the homes are gone.
    kes::HttpClient::setCookieFilePath(std::string(KES_BINARY_DIR) + "/tests/App/Cookies.txt");
    fixture().reset();   // also points every server role at it

    BaseInfoReportManager::sharedInstance().resetCounts();
    DBServiceADMaterial::sharedInstance().reinitialize();   // the table of this test's home
    AdMaterialManager::sharedInstance().reset();
    DownloadManager::sharedInstance().mediaDownloadUnitsList.clear();
    DownloadManager::sharedInstance().applicationWillEnterForegroundcontinueDownload();
    SelectiveChannelUnReadNotifyController::sharedInstance().setUnReadNum(-1);
  }

  void TearDown() override {
    app.reset();
    delegate.reset();
    finishTransfersInFlight();
    kes::RunLoop::main().reset();
    kes::Animator::reset();
  }

  void launch(const kes::Json& options = nullptr) {
    delegate = std::make_shared<AppDelegate>();
    app = std::make_unique<kes::Application>(delegate);
    app->launch(options);
  }

  // Puts a fake main screen at the root of the navigation stack.
  std::shared_ptr<FakeMainScreen> replaceMainScreen() {
    auto screen = std::make_shared<FakeMainScreen>();
    screen->init();
    auto* navigation = dynamic_cast<kes::NavigationController*>(delegate->window()->rootViewController().get());
    navigation->setViewControllers({screen});
    return screen;
  }

  void backgroundAndReturn() {
    app->enterBackground();
    app->enterForeground();
  }

  // The reports of each lifecycle are still in flight here; their endings are
  // posted to the main loop, and dropping them with the loop's reset would
  // keep their places in the transport's queue taken for good.
  static void finishTransfersInFlight() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (AsynNetwork::sharedInstance().transfersInFlight() > 0 && std::chrono::steady_clock::now() < limit)
      kes::RunLoop::main().runOnce();
  }

  TemporaryHome home;
  std::shared_ptr<AppDelegate> delegate;
  std::unique_ptr<kes::Application> app;

 private:
  bool virtualClock_;
};

}  // namespace apptest
