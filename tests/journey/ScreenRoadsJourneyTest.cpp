// Where the screens' roads lead a new user, in one first launch of the real
// client against the fixture service, headless on the virtual clock: the
// menu and a search over a detail page, the history page over the results
// and back to them, and the first visit of a list channel after the network
// went, whose guide lock must not outlive the load. Screenshots stay in
// build/screenshots/journey/screen-roads/first/, one per step.
#include <gtest/gtest.h>

#include <algorithm>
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

bool colourful(const kes::Color& c) {
  return std::max({c.red, c.green, c.blue}) - std::min({c.red, c.green, c.blue}) > 0.15;
}
bool nearGrey(const kes::Color& c, double level) {
  return std::abs(c.red - level) < 0.08 && std::abs(c.green - level) < 0.08 && std::abs(c.blue - level) < 0.08;
}

// The right menu's panel, light grey below its channel rows.
void expectMenuOpen(const StepView& v) {
  EXPECT_TRUE(nearGrey(v.meanColour({790, 520, 220, 180}), 0.92))
      << "the menu's panel: " << describe(v.meanColour({790, 520, 220, 180}));
}

// The detail page of the highlights' first middle card: its orange watch
// button beside the poster.
void expectDetailPage(const StepView& v) {
  const kes::Color watch = v.meanColour({275, 372, 60, 28});
  EXPECT_TRUE(watch.red > 0.8 && watch.blue < 0.3) << "the watch button: " << describe(watch);
}

// The results page: the title with the count, the first card's picture.
void expectResults(const StepView& v) {
  EXPECT_GT(v.detail({400, 5, 230, 36}), 0.02) << "the title with the number of results";
  EXPECT_TRUE(colourful(v.meanColour({35, 78, 124, 180}))) << "the first card's picture";
}

std::vector<JourneyStep> firstLaunch() {
  return {
      // A first launch: the guide opens the menu by itself.
      {"launch", std::string("wait 1\n") + kSettle + "wait 1\n", expectMenuOpen},
      {"highlights", std::string(kCloseMenu) + "wait 1\n" + kCloseMenu + kSettle + "wait 1\n",
       [](const StepView& v) { EXPECT_TRUE(colourful(v.meanColour({30, 70, 300, 220}))) << "the big card's picture"; }},
      {"open-a-title", std::string("tap 512 160\nwait 1\n") + kSettle + "wait 1\n", expectDetailPage},
      // The detail page's own menu button, top right.
      {"the-menu-over-the-detail-page", kOpenMenu,
       [](const StepView& v) {
         expectMenuOpen(v);
         const kes::Color watch = v.meanColour({275, 372, 60, 28});
         EXPECT_TRUE(watch.red > 0.2 && watch.red < 0.6) << "the detail page dimmed under it: " << describe(watch);
       }},
      {"a-search-over-the-detail-page", std::string("tap 890 32\nwait 1\ntype 科幻\nkey return\nwait 1\n") + kSettle + "wait 1\n",
       [](const StepView& v) {
         const auto searches = v.requestsTo("/search/");
         ASSERT_EQ(searches.size(), 1u);
         EXPECT_EQ(queryValue(searches[0], "key"), "科幻");
         expectResults(v);
       }},
      {"the-history-over-the-results", std::string(kOpenMenu) + "tap 875 479\nwait 1.5\n",
       [](const StepView& v) {
         EXPECT_FALSE(colourful(v.meanColour({35, 78, 124, 180}))) << "no result card: the history page";
         EXPECT_GT(v.detail({440, 5, 150, 36}), 0.02) << "its title";
       }},
      {"back-to-the-results", std::string(kBack) + "wait 1\n", expectResults},
      {"back-from-the-results", std::string(kBack) + "wait 1\n",
       [](const StepView& v) { EXPECT_TRUE(colourful(v.meanColour({30, 70, 300, 220}))) << "the main screen"; }},
      // The network goes; the client's poll of it runs every 3 s of real
      // time: the settles, each a quarter second of real quiet at least,
      // give it twice that.
      {"the-network-goes", "network none\n" + repeated("settle 5\n", 24),
       [](const StepView& v) { EXPECT_TRUE(colourful(v.meanColour({30, 70, 300, 220}))) << "the highlights stay"; }},
      // The movie channel, never seen: its guide is due, but no page comes.
      {"a-first-list-channel-offline", std::string(kOpenMenu) + "tap 880 139\nwait 1\n" + kSettle + "wait 3\n",
       [](const StepView& v) {
         const kes::Color stroke = v.meanColour({476, 305, 14, 12});
         EXPECT_GT(stroke.red - stroke.blue, 0.1) << "the no-network picture: " << describe(stroke);
         EXPECT_LT(v.detail({20, 60, 340, 640}), 0.005) << "and no cards";
       }},
      // Nothing locks the screen any more: the menu opens.
      {"the-menu-after-the-offline-channel", kOpenMenu, expectMenuOpen},
  };
}

class ScreenRoadsJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    service.start();
    const JourneyFolder folder = JourneyFolder::make("screen-roads", service.baseUrl());
    work = folder.work;
    home = folder.home;
    config = folder.config;
  }

  kes::test::FixtureService service;
  std::string work, home, config;
};

TEST_F(ScreenRoadsJourney, OnTheVirtualClock) {
  LaunchOptions options;
  options.hostArguments = {"--headless", "--virtual-clock"};
  options.config = config;
  options.home = home;
  options.screenshots = work + "/first";
  // Offline, the list channel's filter menus are asked for again and fail.
  options.expectedErrorLines = {"Error occurs at: ReloadDataWithType "};
  JourneyLaunch("first", firstLaunch()).run(service, options);
}

}  // namespace
}  // namespace journey
