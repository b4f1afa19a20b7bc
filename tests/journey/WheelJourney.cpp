// The mouse wheel in the real client: on the highlights, a notch turns one
// page on or back, and a notch over a card never opens its title. Headless
// on the virtual clock against the fixture service, on a home of its own;
// the screenshots stay in build/screenshots/journey/wheel/.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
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

constexpr const char* kSettleAndRest = "settle 60\nwait 1\n";
constexpr kes::Rect kBigCard{30, 70, 300, 220};
constexpr kes::Rect kBackArrow{12, 8, 34, 30};   // the detail page's way back

bool sameColour(const kes::Color& a, const kes::Color& b) {
  return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) < 0.03;
}

// Still on the main screen: no detail page opened over it.
void expectNoTitleOpened(const StepView& v) {
  EXPECT_LT(v.detail(kBackArrow), 0.02) << "a title was opened";
  EXPECT_TRUE(v.requestsTo("/media/").empty()) << "a title's details were asked for";
}

std::vector<JourneyStep> wheelSteps() {
  auto firstPage = std::make_shared<kes::Color>();
  auto secondPage = std::make_shared<kes::Color>();
  // The pointer rests on a card of the page all the while.
  const std::string notchDown = "wheel 500 400 0 1\nwait 1\n", notchUp = "wheel 500 400 0 -1\nwait 1\n";
  return {
      // A first launch: the guide and the menu come over the page; a tap beside each closes it.
      {"highlights", std::string("wait 1\n") + kSettleAndRest + "tap 300 400\nwait 1\ntap 300 400\nwait 1\n" + kSettleAndRest,
       [firstPage](const StepView& v) {
         *firstPage = v.meanColour(kBigCard);
         expectNoTitleOpened(v);
       }},
      {"a-notch-down-turns-a-page", notchDown + kSettleAndRest,
       [firstPage, secondPage](const StepView& v) {
         *secondPage = v.meanColour(kBigCard);
         EXPECT_FALSE(sameColour(*firstPage, *secondPage)) << "the next page's big card";
         expectNoTitleOpened(v);
       }},
      {"a-notch-up-turns-back", notchUp + kSettleAndRest,
       [firstPage](const StepView& v) {
         EXPECT_TRUE(sameColour(*firstPage, v.meanColour(kBigCard))) << "the first page again";
         expectNoTitleOpened(v);
       }},
  };
}

class WheelJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    service.start();
    const JourneyFolder folder = JourneyFolder::make("wheel", service.baseUrl());
    work = folder.work;
    config = folder.config;
  }

  kes::test::FixtureService service;
  std::string work, config;
};

TEST_F(WheelJourney, TheWheelTurnsPagesAndNeverOpensATitle) {
  LaunchOptions options;
  options.hostArguments = {"--headless", "--virtual-clock"};
  options.config = config;
  options.home = work + "/home";
  options.screenshots = work + "/launch";
  // The new user's saved-filter file is empty when the guide opens.
  options.expectedErrorLines = {"Error occurs at: getCommonButtonContentArray "};
  JourneyLaunch("wheel", wheelSteps()).run(service, options);
}

}  // namespace
}  // namespace journey
