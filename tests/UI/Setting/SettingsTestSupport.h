// Shared set-up of the settings tests: a throw-away home with the preference
// store read from it, the main loop on a virtual clock, an application with a
// key window (alerts need one) whose opened addresses are recorded, the
// network state forced, and every server role at the fixture service.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Common/KesAlertView.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/UI/Setting/PreferenceManager.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/Reachability.h"
#include "Platform/UIKit/Animator.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Control.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/NetworkState.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/VirtualClockTest.h"

namespace settingstest {

using kes::test::fixture;

using kes::test::setNetworkReachable;

class SettingsTest : public kes::testing::VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    kes::Reachability::setProbeHosts("127.0.0.1", "127.0.0.1");
    setNetworkReachable(true);
    fixture().reset();
    KesPrompt::sharedInstance().reset();
    PreferenceManager::getInstance().reload();

    app = std::make_unique<kes::Application>(nullptr);
    app->setURLOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    window = std::make_shared<kes::Window>(kes::Screen::mainScreen().bounds());
    window->makeKeyAndVisible();
  }

  void TearDown() override {
    window.reset();
    app.reset();
    KesPrompt::sharedInstance().reset();
    VirtualClockTest::TearDown();
  }

  // Runs posted work until done(); each try makes one round trip to the
  // fixture, which bounds the wait without sleeping.
  static bool waitUntil(const std::function<bool()>& done, int tries = 3000) {
    for (int i = 0; i < tries && !done(); ++i) {
      kes::RunLoop::main().runOnce();
      fixture().requests();
    }
    return done();
  }

  static void tap(const std::shared_ptr<KesAlertView>& alert, int index) {
    ASSERT_TRUE(alert && alert->isVisible());
    auto button = alert->buttonAtIndex(index);
    ASSERT_TRUE(button);
    button->sendActionsForControlEvents(kes::ControlEventTouchUpInside);
  }

  kes::test::TemporaryHome home;
  std::unique_ptr<kes::Application> app;
  std::shared_ptr<kes::Window> window;
  std::vector<std::string> opened;
};

}  // namespace settingstest
