// The settings panel opened over the main screen as the main screen opens
// it, with screen-point helpers for its rows and pages and screenshots
// written to build/screenshots/settings/ for a person to open.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Classes/UI/MainView/ViewController.h"
#include "Classes/UI/Setting/AboutViewController.h"
#include "Classes/UI/Setting/FeedBackView.h"
#include "Classes/UI/Setting/FeedBackViewController.h"
#include "Classes/UI/Setting/SettingViewController.h"
#include "Classes/UI/Setting/countManager.h"
#include "Platform/UIKit/Pasteboard.h"
#include "tests/UI/Setting/SettingsTestSupport.h"

namespace settingstest {

class PanelTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    KesPrompt::sharedInstance().firstBootPrompt(true);   // the start-up hold of type 2 is over
    // A user past the new-user introduction: no guides or lock-screen buttons over the panel.
    countManager::getInstance().pastIntroductionForTesting();
    mainScreen = std::make_shared<ViewController>();
    mainScreen->init();
    window->setRootViewController(mainScreen);
    // The main screen's first load shows the one shared spinner (prompt 0):
    // a test that shows it too before the load ends would see its own
    // spinner ended by the load's, and the second stay up over the panel.
    ASSERT_TRUE(advanceUntil([] { return !spinnerShownOrWaiting(); })) << "the main screen's load never ended";
  }

  static bool spinnerShownOrWaiting() {
    const KesPrompt& prompt = KesPrompt::sharedInstance();
    if (prompt.currentPromptInfo() && prompt.currentPromptInfo()->type == 0) return true;
    for (const auto& waiting : prompt.promptWaitingList())
      if (waiting.type == 0) return true;
    return false;
  }

  // Lets replies come in and the virtual clock run in small steps until the
  // condition holds; false when it still does not after 20 s of the clock.
  static bool advanceUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      fixture().requests();   // a moment of real time for the transfers
      kes::RunLoop::main().advance(0.01);
    }
    return done();
  }
  void TearDown() override {
    settings.reset();
    if (kes::Responder* editing = kes::Responder::currentFirstResponder()) editing->resignFirstResponder();
    SettingsTest::TearDown();
  }

  // The main screen's steps: a new controller, its super view, the darkening
  // button, then the panel's view above it.
  void openPanel() {
    settings = std::make_shared<SettingViewController>();
    settings->init();
    settings->setSuperView(mainScreen->view());
    settings->createDismissButton();
    mainScreen->view()->addSubview(settings->view());
    settle();
  }

  static void settle() { kes::RunLoop::main().advance(1.0); }

  void tap(kes::Point p) {
    const int id = window->touchDown(p);
    if (id >= 0) window->touchUp(id, p);
  }

  // Screen points (the panel shown at 262, 84).
  static constexpr kes::Point kFeedBackRow{512, 184};
  static constexpr kes::Point kAboutRow{512, 234};
  static constexpr kes::Point kCompleted{722, 107};
  static constexpr kes::Point kDimmedArea{100, 100};
  static constexpr kes::Point kBack{302, 107};
  static constexpr kes::Point kCheckUpdate{512, 610};
  // The feedback form with the scroller at rest.
  static constexpr kes::Point kProblemBox{512, 280};
  static constexpr kes::Point kContactField{512, 462};
  static constexpr kes::Point kSubmit{512, 571};

  std::shared_ptr<FeedBackViewController> feedBackPage() const { return settings->feedBackViewController; }
  // The feedback page where it is read, or parked beside the panel, with
  // every slide over (a frame reads its end value while it slides).
  bool feedBackPageShown() const {
    auto page = feedBackPage();
    auto holder = page ? page->view()->superview() : nullptr;
    return holder && holder->superview() && holder->frame().origin.x == 0 && !kes::Animator::hasRunningAnimations();
  }
  bool feedBackPageParked() const {
    auto page = feedBackPage();
    auto holder = page ? page->view()->superview() : nullptr;
    return holder && (!holder->superview() || holder->frame().origin.x >= holder->frame().width()) &&
           !kes::Animator::hasRunningAnimations();
  }
  std::shared_ptr<FeedBackView> form() const { return settings->feedBackViewController->feedBackView; }

  void screenshot(const std::string& name) {
    const auto dir = std::filesystem::path(KES_BINARY_DIR) / "screenshots" / "settings";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(window->renderScreen().writePng((dir / name).string())) << name;
  }

  std::shared_ptr<ViewController> mainScreen;
  std::shared_ptr<SettingViewController> settings;
};

}  // namespace settingstest
