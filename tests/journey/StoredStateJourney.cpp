// Stored state that a fault left behind, and a check that fails, as a user
// meets them in the real client against the fixture service (headless, on
// the virtual clock). The first launch finds a preference file it cannot
// read and the temporary file of a write that was cut off: the file is moved
// aside, the defaults take its place, the temporary file is gone, and the
// first launch's introduction opens. The second launch, past the
// introduction, asks for a newer version from the about page while the
// update server fails: the prompt says the data could not be fetched, never
// that the version is the newest. Screenshots stay in
// build/screenshots/journey/stored-state/<launch>/.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Graphics/Font.h"
#include "tests/journey/JourneyLaunch.h"
#include "tests/journey/JourneyScript.h"
#include "tests/support/ClientProcess.h"
#include "tests/support/FixtureService.h"
#include "tests/support/LoopbackPort.h"

namespace journey {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPreferenceFile = "iPadKestrova.plist";
// What a client killed inside an atomic write of its preferences leaves; no
// process has the id 9999999, above the largest a kernel gives.
constexpr const char* kLeftover = "iPadKestrova.plist.tmp-9999999-0";

std::vector<std::string> movedAside(const std::string& documents) {
  std::vector<std::string> names;
  for (const auto& name : kes::FileManager::list(documents))
    if (name.starts_with(std::string(kPreferenceFile) + ".unreadable-")) names.push_back(name);
  return names;
}

std::vector<JourneyStep> damagedFilesLaunch() {
  return {
      {"launch-with-damaged-preferences", std::string("wait 1\n") + kSettle + "wait 1\n",
       [](const StepView& v) {
         EXPECT_TRUE(near(v.meanColour({790, 520, 220, 180}), {0.92, 0.92, 0.92}))
             << "a first launch again: the introduction opens the menu: " << describe(v.meanColour({790, 520, 220, 180}));
       }},
  };
}

// The prompt in the middle of the screen and its line.
constexpr kes::Rect kPromptPanel{390, 342, 20, 20};
constexpr kes::Rect kPromptLine{404, 370, 216, 28};

std::vector<JourneyStep> failedCheckLaunch() {
  return {
      {"launch-past-the-introduction", std::string("wait 1\n") + kSettle + "wait 1\n",
       [](const StepView& v) {
         EXPECT_FALSE(v.requestsTo("/update/check_ios.php").empty()) << "the launch checks for a newer version";
         const kes::Color menu = v.meanColour({790, 520, 220, 180});
         EXPECT_FALSE(near(menu, {0.92, 0.92, 0.92})) << "no menu opens by itself: " << describe(menu);
       }},
      {"check-for-updates-fails",
       std::string(kOpenMenu) + "tap 1000 745\nwait 1\ntap 512 234\nwait 0.5\ntap 512 610\nwait 0.3\n" + kSettle +
           "wait 0.3\n",
       [](const StepView& v) {
         EXPECT_GE(v.requestsTo("/update/check_ios.php").size(), 2u) << "asked at launch and once more";
         const kes::Color panel = v.meanColour(kPromptPanel);
         EXPECT_LT(panel.red + panel.green + panel.blue, 1.2) << "a dark prompt over the about page: " << describe(panel);
         EXPECT_EQ(v.closestText(kPromptLine, {"无法获取数据，请稍后再试", "当前已经是最新版本"},
                                 kes::Font::systemFontOfSize(16), kes::Color::whiteColor()),
                   0)
             << "the prompt says the check failed";
       }},
  };
}

class StoredStateJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    service.start();
    const JourneyFolder folder = JourneyFolder::make("stored-state", service.baseUrl());
    work = folder.work;
    home = folder.home;
    config = folder.config;
    documents = home + "/Documents";
  }

  LaunchOptions options(const std::string& launch) const {
    LaunchOptions o;
    o.hostArguments = {"--headless", "--virtual-clock"};
    o.config = config;
    o.home = home;
    o.screenshots = work + "/" + launch;
    return o;
  }

  kes::test::FixtureService service;
  std::string work, home, documents, config;
};

TEST_F(StoredStateJourney, DamagedFilesAreRepairedAndAFailedCheckSaysSo) {
  const std::string preferences = documents + "/" + kPreferenceFile;
  const std::string damaged = "<?xml version=\"1.0\"?><plist><dict><key>Root</key><dict>";   // cut off
  ASSERT_TRUE(kes::FileManager::writeFileAtomically(preferences, damaged));
  ASSERT_TRUE(kes::FileManager::writeFileAtomically(documents + "/" + kLeftover, "<?xml"));

  JourneyLaunch("damaged-files", damagedFilesLaunch()).run(service, options("damaged-files"));
  if (HasFailure()) return;
  const std::vector<std::string> aside = movedAside(documents);
  ASSERT_EQ(aside.size(), 1u) << "the unreadable file is kept aside";
  EXPECT_EQ(kes::FileManager::readFile(documents + "/" + aside[0]), damaged);
  EXPECT_FALSE(kes::FileManager::exists(documents + "/" + kLeftover)) << "the leftover temporary file is removed";
  auto repaired = kes::PropertyList::read(preferences);
  ASSERT_TRUE(repaired) << "the defaults took the damaged file's place";
  kes::Json& count = (*repaired)["Root"]["Preference"]["Count"];
  EXPECT_EQ(count["LauchCount"], 1) << "and the launch was counted in them: " << count.dump();

  // Past the introduction, so the second launch opens on the main screen.
  count["NavigationCount"]["kesDisplayNavigationCount"] = 10;
  count["MenuCount"]["kesDisplayCommonMenuCount"] = 10;
  ASSERT_TRUE(kes::PropertyList::write(preferences, *repaired));
  auto failing = options("failed-check");
  failing.failingPaths = {"/update/check_ios.php"};
  failing.prepareService = [](kes::test::FixtureService& s) { s.fault("/update/check_ios.php", "status500"); };
  JourneyLaunch("failed-check", failedCheckLaunch()).run(service, failing);
}

}  // namespace
}  // namespace journey
