// The launch counters over six launches on one home, the first launch's
// filter files and guides, the lock-screen buttons, and the preference file
// shared with the rate reminder.
#include "Classes/UI/Setting/countManager.h"

#include <gtest/gtest.h>

#include "Classes/UI/Setting/PreferenceManager.h"
#include "Classes/UI/Setting/newUserGuide.h"
#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/VirtualClockTest.h"

namespace {

using kes::FileManager;
using kes::Json;

// Takes countManager through repeated launches in one temporary home and compares its answers with
// the preference file it leaves on disk. A launch is relaunchForTesting() on the process-wide
// instance, so SetUp clears stored files while the object itself lives on from test to test.
// Questions such as isShowKesShowNavigation() change later answers, which makes their order part
// of what is tested. Two tests give the manager a view and watch what it adds there; the last one
// edits the same plist through PreferenceManager and by hand between launches.
struct LaunchCounters : kes::testing::VirtualClockTest {
  void SetUp() override {
    VirtualClockTest::SetUp();
    // Anything the construction stores is removed by the two lines below. Were the instance first
    // made inside launch(), a count made by its construction could be added to the one from
    // relaunchForTesting().
    countManager::getInstance();   // made once per process, perhaps in another home
    FileManager::remove(PreferenceManager::getInstance().confFilePath());
    FileManager::remove(preferencePath());
  }
  std::string preferencePath() const { return FileManager::join(kes::AppFolders::documents(), "iPadKestrova.plist"); }
  // The reference is to the same object after each launch, so one kept from an earlier call shows
  // the newer state.
  countManager& launch() {
    countManager::getInstance().relaunchForTesting();
    return countManager::getInstance();
  }
  // A file that can't be read gives a null Json instead of an empty optional to dereference.
  Json stored() const { return kes::PropertyList::read(preferencePath()).value_or(Json()); }
  std::string filterFile(const char* name) const { return FileManager::join(kes::AppFolders::documents(), name); }

  kes::test::TemporaryHome home;
};

TEST_F(LaunchCounters, MenusOpenThroughLaunchFiveAndGuidesAndFiltersOnlyAtTheFirst) {
  for (uint32_t n = 1; n <= 6; ++n) {
    SCOPED_TRACE("launch " + std::to_string(n));
    // The first launch's files are deleted before the second, so their absence from then on shows
    // that later launches don't write them; left in place, they would hide a rewrite.
    if (n == 2) {
      for (const char* name : countManager::kCommonFilterFiles) FileManager::remove(filterFile(name));
    }
    countManager& counts = launch();
    EXPECT_EQ(counts.displayCount().launchCount, n);
    EXPECT_EQ(counts.isShowNavigationLockScreenButton(), n <= 5);
    EXPECT_EQ(counts.isShowCommonMenuLockScreenButton(), n <= 5);
    EXPECT_EQ(counts.isShowCommonMenuGuide(), n == 1);
    EXPECT_EQ(counts.isShowKesShowNavigation(), n <= 5);
    EXPECT_FALSE(counts.isShowKesShowNavigation()) << "once per run";
    // This answer was true above at launches 1 to 5 and is false once the navigation question has
    // been asked, so a caller must read it earlier.
    EXPECT_FALSE(counts.isShowNavigationLockScreenButton());
    EXPECT_EQ(counts.isShowKesCommonMenu(), n <= 5);
    EXPECT_FALSE(counts.isShowCommonMenuGuide());
    for (const char* name : countManager::kCommonFilterFiles)
      EXPECT_EQ(FileManager::exists(filterFile(name)), n == 1) << name;
    // Read after all the questions: at launch 6 no menu opens and some questions were asked twice,
    // yet the counters below are 6.
    const Json count = stored()["Root"]["Preference"]["Count"];
    EXPECT_EQ(count["LauchCount"], n);
    EXPECT_EQ(count["NavigationCount"]["kesDisplayNavigationCount"], n);
    EXPECT_EQ(count["MenuCount"]["kesDisplayCommonMenuCount"], n);
    EXPECT_EQ(count["MenuCount"]["displayMenuCount"], n);
  }
}

TEST_F(LaunchCounters, TheFirstLaunchShowsBothGuidesAndATouchDismissesThem) {
  auto screen = std::make_shared<kes::View>(kes::Rect(0, 0, 1024, 768));
  countManager& counts = launch();
  counts.setSuperView(screen);
  ASSERT_TRUE(counts.isShowKesShowNavigation());
  ASSERT_TRUE(counts.isShowKesCommonMenu());
  drain();
  ASSERT_TRUE(counts.NUGuide);
  newUserGuide& guide = *counts.NUGuide;
  EXPECT_EQ(guide.navigationGuide->superview(), screen.get());
  EXPECT_EQ(guide.commonMenuGuid->superview(), screen.get());
  EXPECT_EQ(screen->subviews().back(), guide.dismissButton) << "the dismiss button lies on top";
  // The common menu guide waits before it fades in, so full alpha is due only after the delay and
  // the fade together.
  kes::RunLoop::main().advance(newUserGuide::kCommonMenuDelaySeconds + newUserGuide::kFadeSeconds);
  EXPECT_EQ(guide.commonMenuGuid->presentationAlpha(), 1);
  screen->snapshotImage().writePng(std::string(KES_BINARY_DIR) + "/tests/UI/Setting/new-user-guides.png");

  guide.pressDismissButton();
  // The views leave their superview after the fade. The guide reference is still used here, so the
  // manager must keep NUGuide alive past the dismissal.
  kes::RunLoop::main().advance(newUserGuide::kFadeSeconds);
  EXPECT_EQ(guide.navigationGuide->superview(), nullptr);
  EXPECT_EQ(guide.commonMenuGuid->superview(), nullptr);
  EXPECT_EQ(guide.dismissButton->superview(), nullptr);
}

TEST_F(LaunchCounters, LockButtonsComeInOnePairAndGoAway) {
  auto screen = std::make_shared<kes::View>(kes::Rect(0, 0, 1024, 768));
  countManager& counts = launch();
  counts.setSuperView(screen);
  counts.hideButtonLockScreen();   // none shown: nothing happens
  counts.showButtonLockScreen();
  counts.showButtonLockScreen();
  ASSERT_EQ(screen->subviews().size(), 2u);
  // The pair leaves a gap: the lower button covers 48 to 768, the upper one 271 to 1024 of the top
  // strip, and the left 271 points of that strip stay free.
  EXPECT_EQ(counts.buttonLockScreen->frame(), kes::Rect(0, 48, 1024, 720));
  EXPECT_EQ(counts.buttonLockScreenTitle->frame(), kes::Rect(271, 0, 753, 48));
  counts.hideButtonLockScreen();
  EXPECT_TRUE(screen->subviews().empty());
  EXPECT_FALSE(counts.buttonLockScreen);
}

TEST_F(LaunchCounters, TheFileKeepsTheReminderBranchAndAMissingCountBranchStartsAtZero) {
  launch();
  // The rate reminder changes its branch through the same store.
  auto reminder = PreferenceManager::getInstance().markReminderCfg();
  ASSERT_TRUE(reminder);
  (*reminder)["reminderCount"] = 7;
  PreferenceManager::getInstance().synchronize();
  // Count is erased on disk, behind the store's back. A launch that trusted the values in memory
  // would go from 1 to 2; the expected 1 shows that the file is read again.
  Json file = stored();
  file["Root"]["Preference"].erase("Count");
  ASSERT_TRUE(kes::PropertyList::write(preferencePath(), file));

  countManager& counts = launch();
  EXPECT_EQ(counts.displayCount().launchCount, 1u) << "a missing branch counts from 0";
  const Json after = stored();
  EXPECT_EQ(after["Root"]["Preference"]["MarkReminder"]["VersionNormal"]["reminderCount"], 7);
  EXPECT_EQ(after["Root"]["Preference"]["Count"]["NavigationCount"]["kesDisplayNavigationCount"], 1);
}

}  // namespace
