// The advertiser's page as a user meets it: a fresh launch against the
// fixture service opens a title, its picture pre-roll, and the advertiser's
// page over it, laid out and run by the browser engine: three coloured
// columns side by side, the orange button, the title the page's script sets
// in the sheet's bar. A tap on the button runs the page's alert(), shown
// through the program's own alert; the sheet closes and the advert goes on.
// Headless on the virtual clock, and once in a window under a virtual X
// server. Screenshots stay in build/screenshots/journey/<host>/web-page/.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/JsonValue.h"
#include "tests/journey/JourneyLaunch.h"
#include "tests/journey/JourneyScript.h"
#include "tests/support/ClientProcess.h"
#include "tests/support/FixtureService.h"
#include "tests/support/LoopbackPort.h"

namespace journey {
namespace {

namespace fs = std::filesystem;

// The page lies below the sheet's 46-point bar.
constexpr kes::Rect kFirstColumn{60, 170, 200, 60};
constexpr kes::Rect kSecondColumn{400, 170, 200, 60};
constexpr kes::Rect kThirdColumn{740, 170, 200, 60};
constexpr kes::Rect kButtonFace{44, 300, 160, 14};
constexpr kes::Rect kBarTitle{64, 5, 896, 36};
// The untitled alert's box above its message, and the message, in the middle of the screen.
constexpr kes::Rect kAlertTopStrip{380, 338, 264, 8};
constexpr kes::Rect kAlertMessage{378, 346, 268, 26};

void expectAdvertPicture(const StepView& v) {
  const kes::Color left = v.meanColour({20, 150, 200, 400});
  const kes::Color right = v.meanColour({820, 150, 180, 400});
  EXPECT_TRUE(left.red > 0.7 && left.blue < 0.5) << "the advert's red side: " << describe(left);
  EXPECT_TRUE(right.blue > 0.45 && right.red < 0.3) << "the advert's blue side: " << describe(right);
}

// The fixture's advertiser page in the sheet, as a browser lays it out.
void expectAdvertiserPage(const StepView& v) {
  EXPECT_FALSE(v.requestsTo("/ad/page").empty()) << "the advertiser's page was asked for";
  EXPECT_TRUE(near(v.meanColour(kFirstColumn), kes::Color::rgb255(0xd9, 0x43, 0x3b)))
      << "the red column at the left: " << describe(v.meanColour(kFirstColumn));
  EXPECT_TRUE(near(v.meanColour(kSecondColumn), kes::Color::rgb255(0x2f, 0x7f, 0xd8)))
      << "the blue column beside it: " << describe(v.meanColour(kSecondColumn));
  EXPECT_TRUE(near(v.meanColour(kThirdColumn), kes::Color::rgb255(0x2e, 0x9e, 0x58)))
      << "the green column at the right: " << describe(v.meanColour(kThirdColumn));
  const kes::Color button = v.meanColour(kButtonFace);
  EXPECT_TRUE(button.red > 0.9 && button.green > 0.35 && button.green < 0.65 && button.blue < 0.25)
      << "the orange button: " << describe(button);
  EXPECT_TRUE(near(v.meanColour({300, 400, 500, 300}), {1, 1, 1}, 0.03)) << "white below";
  // The page's <title> says 广告; its script sets the title the bar shows.
  EXPECT_EQ(v.closestText(kBarTitle, {"广告", "夏日片单 · 会员特惠"}, kes::Font::fontWithName("HelveticaNeue", 20),
                          kes::Color::blackColor()),
            1)
      << "the script's title in the bar";
}

bool alertShows(const StepView& v) {
  const kes::Color box = v.meanColour(kAlertTopStrip);
  return box.red < 0.2 && box.blue > box.red + 0.12 && v.detail(kAlertTopStrip) < 0.01;
}

std::vector<JourneyStep> webPageLaunch() {
  return {
      {"launch", std::string("wait 1\n") + kSettle + "wait 1\n"},
      {"highlights", std::string(kCloseMenu) + "wait 1\n" + kCloseMenu + kSettle + "wait 1\n"},
      // Away a while: the client fetches the advert materials.
      {"materials", std::string("background\n") + kSettle + "wait 1\nforeground\nwait 1\n" + kSettle,
       [](const StepView& v) {
         EXPECT_FALSE(v.requestsTo("/ad/material/advert-picture.png").empty()) << "the picture advert was fetched";
       }},
      {"open-a-title", std::string("tap 512 160\nwait 1\n") + kSettle + "wait 1\n"},
      {"pre-roll", std::string("tap 321 386\nwait 1\ntap 235 283\nwait 1\n") + kSettle + "wait 0.5\n",
       expectAdvertPicture},
      // The engine starts with this first page; the settle waits for its load.
      {"advertiser-page", std::string("tap 512 400\nwait 1\n") + kSettle + "wait 0.5\n", expectAdvertiserPage},
      {"page-alert", "tap 124 309\nuntil-changed 380 338 264 8 20\nwait 0.5\n",
       [](const StepView& v) {
         ASSERT_TRUE(alertShows(v)) << "an alert: " << describe(v.meanColour(kAlertTopStrip));
         EXPECT_EQ(v.closestText(kAlertMessage, {"欢迎光临", "领取成功，欢迎光临！", "立即领取"},
                                 kes::Font::systemFontOfSize(16), kes::Color::whiteColor()),
                   1)
             << "the page's message";
       }},
      {"page-alert-dismissed", "tap 512 400\nwait 1\n",
       [](const StepView& v) {
         EXPECT_FALSE(alertShows(v));
         expectAdvertiserPage(v);
       }},
      {"advert-goes-on", "tap 31 22\nwait 1\n", expectAdvertPicture},
  };
}

class WebPageJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    service.start();
    const JourneyFolder folder = JourneyFolder::make(host(), service.baseUrl());
    work = folder.work;
    config = folder.config;
  }

  virtual std::string host() const = 0;
  virtual std::vector<std::string> hostArguments() const = 0;

  void walk() {
    LaunchOptions o;
    o.hostArguments = hostArguments();
    o.config = config;
    o.home = work + "/home";
    o.screenshots = work + "/web-page";
    // A new user's saved-filter file is empty when the guide opens its panel.
    o.expectedErrorLines = {"Error occurs at: getCommonButtonContentArray ",
                            "Error occurs at: createFilterMenuItemButtons "};
    JourneyLaunch("web-page", webPageLaunch()).run(service, o);
  }

  kes::test::FixtureService service;
  std::string work, config;
};

class HeadlessWebPageJourney : public WebPageJourney {
  std::string host() const override { return "headless-web-page"; }
  std::vector<std::string> hostArguments() const override { return {"--headless", "--virtual-clock"}; }
};

class WindowWebPageJourney : public WebPageJourney {
  std::string host() const override { return "window-web-page"; }
  std::vector<std::string> hostArguments() const override { return {}; }
};

TEST_F(HeadlessWebPageJourney, OnTheVirtualClock) { walk(); }

// Run by CTest under xvfb-run (see CMakeLists.txt); skipped without a display.
TEST_F(WindowWebPageJourney, InAWindow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  walk();
}

}  // namespace
}  // namespace journey
