// The preference file and the rate-the-app reminder kept in it: the default
// copy, the start afresh for a new version, the seven-day wait after "取消",
// and the answers that end the reminder for a version.
#include <chrono>
#include <cstdlib>

#include "Classes/UI/Setting/KesReviewSettings.h"
#include "Classes/UI/Setting/Mark4KestrovaFactory.h"
#include "Classes/UI/Setting/Mark4KestrovaReminderNormal.h"
#include "Classes/Utility/AppInfomation.h"
#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/UIKit/View.h"
#include "tests/UI/Setting/SettingsTestSupport.h"

namespace settingstest {
namespace {

using kes::Json;

// Runs the preference store and the rating reminder against a plist in a temporary Documents
// folder, on a clock the tests move themselves. The usual path is to set a state with writeFile()
// or resetMark(), ask with askAfterPlay(), answer with tap() and read the result through
// reminderOnDisk(), so that what was stored is checked and not just what is in memory. The store
// is shared by the whole process, and a file changed behind it is followed by reload(). The last
// two tests stand apart from the fixture: one checks the due-date rule alone, the other where the
// review link comes from.
constexpr double kDay = 86400;

class PreferenceStore : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    // A fixed link lets the tests compare the opened addresses exactly.
    KesReviewSettings::shared().setStoreReviewLink("https://store.example/review/kestrova");
    reminder = std::make_shared<Mark4KestrovaReminderNormal>();
  }

  static PreferenceManager& store() { return PreferenceManager::getInstance(); }
  static Json fileOnDisk() { return kes::PropertyList::read(store().confFilePath()).value_or(Json()); }
  // The result points into the caller's Json, which must outlive it; branches that are missing are
  // created on the way.
  static Json& versionNormal(Json& file) { return file["Root"]["Preference"]["MarkReminder"]["VersionNormal"]; }
  static Json reminderOnDisk() {
    Json file = fileOnDisk();
    // Copied on return, since the reference from versionNormal() would die with the local file.
    return versionNormal(file);
  }

  // Asks as the player does and lets the short delay pass; the question shown, if any.
  std::shared_ptr<KesAlertView> askAfterPlay() {
    // Cleared first, so that a question left from an earlier call can't pass for a new one.
    reminder->alertView.reset();
    reminder->doMarkRemind(superView);
    kes::RunLoop::main().advance(Mark4KestrovaReminderBase::kShowDelaySeconds);
    auto shown = reminder->alertView;
    // An alert that exists but isn't visible, or is of another type, counts as not asked.
    if (shown && shown->isVisible() && shown->alertType() == 6) return shown;
    return nullptr;
  }

  void writeFile(const Json& file) {
    // A failed ASSERT leaves this helper only; the calling test runs on with the store not
    // reloaded.
    ASSERT_TRUE(kes::PropertyList::write(store().confFilePath(), file));
    store().reload();
  }

  std::shared_ptr<kes::View> superView = std::make_shared<kes::View>();
  std::shared_ptr<Mark4KestrovaReminderNormal> reminder;
};

TEST_F(PreferenceStore, FirstUseCopiesThePackagedDefaults) {
  EXPECT_EQ(store().confFilePath(), kes::FileManager::join(home.documents(), "iPadKestrova.plist"));
  Json file = fileOnDisk();
  ASSERT_TRUE(file.is_object());
  EXPECT_TRUE(file["Root"]["Preference"]["Count"].contains("LauchCount")) << "the counters' branch comes along";
  ASSERT_TRUE(store().markReminderCfg());
  EXPECT_EQ(*store().markReminderCfg(), versionNormal(file));
}

TEST_F(PreferenceStore, AnUnreadableFileIsMovedAsideAndTheDefaultsTakeItsPlace) {
  const Json defaults = fileOnDisk();
  // Three kinds of damage: bytes that don't parse, an empty file, and a well-formed property list
  // whose root is an array. The last shows that parsing is not enough; the root must be a
  // dictionary.
  const std::string cases[] = {"\x89 not a property list", "", kes::PropertyList::toXml(Json::array({1, 2}))};
  for (const auto& bytes : cases) {
    // Copies set aside in the previous round go first, or the count of exactly one below would
    // fail from the second case on.
    for (const auto& name : kes::FileManager::list(home.documents()))
      if (name.starts_with("iPadKestrova.plist.unreadable-")) kes::FileManager::remove(home.documents() + "/" + name);
    ASSERT_TRUE(kes::FileManager::writeFileAtomically(store().confFilePath(), bytes));
    store().reload();

    EXPECT_EQ(fileOnDisk(), defaults) << bytes;
    ASSERT_TRUE(store().markReminderCfg()) << bytes;
    std::vector<std::string> aside;
    for (const auto& name : kes::FileManager::list(home.documents()))
      if (name.starts_with("iPadKestrova.plist.unreadable-")) aside.push_back(name);
    ASSERT_EQ(aside.size(), 1u) << bytes;
    // The length alone is compared, because the stamp depends on the clock.
    EXPECT_EQ(aside[0].size(), std::string("iPadKestrova.plist.unreadable-yyyyMMdd-HHmmss").size()) << aside[0];
    EXPECT_EQ(kes::FileManager::readFile(home.documents() + "/" + aside[0]), bytes) << "kept as it was";
    (*store().markReminderCfg())["alreadyMarked"] = true;
    EXPECT_TRUE(store().synchronize()) << "choices are stored again";
    EXPECT_EQ(reminderOnDisk()["alreadyMarked"], true);
  }
}

TEST_F(PreferenceStore, ANewVersionClearsTheReminderAndKeepsTheRest) {
  Json file = fileOnDisk();
  // An older version with every reason to stay silent: rated, refused and a date far ahead. The
  // version check must clear these three and leave reminderCount at 3.
  versionNormal(file) = {{"appVersion", "1.0.0.0"}, {"alreadyMarked", true}, {"userRefused", true},
                         {"nexDate4Remind", "2099/01/01"}, {"reminderCount", 3}};
  file["Root"]["Preference"]["Count"]["LauchCount"] = 7;
  writeFile(file);

  reminder->checkVersion();
  Json after = fileOnDisk();
  EXPECT_EQ(versionNormal(after), (Json{{"appVersion", AppInfomation::getAppVersion()}, {"alreadyMarked", false},
                                        {"userRefused", false}, {"nexDate4Remind", ""}, {"reminderCount", 3}}));
  EXPECT_EQ(after["Root"]["Preference"]["Count"]["LauchCount"], 7);

  // The file now carries the current version, so a refusal written into it must survive the second
  // check.
  versionNormal(after)["userRefused"] = true;
  writeFile(after);
  reminder->checkVersion();
  EXPECT_TRUE(versionNormal(*store().plistRoot())["userRefused"]) << "the same version keeps its state";
}

TEST_F(PreferenceStore, TheFactoryHandsOutOneReminder) {
  auto first = Mark4KestrovaFactory::getMark4KestrovaReminder();
  EXPECT_EQ(first, Mark4KestrovaFactory::getMark4KestrovaReminder());
  EXPECT_TRUE(std::dynamic_pointer_cast<Mark4KestrovaReminderNormal>(first));
}

TEST_F(PreferenceStore, CancelWaitsUntilTheSeventhDayStarts) {
  auto shown = askAfterPlay();
  ASSERT_TRUE(shown);
  EXPECT_FALSE(shown->title()) << "no title";
  EXPECT_EQ(shown->message(), "如果您喜欢岚舟，去AppStore给一个好评吧!");
  const auto cancelledAt = kes::Date::now();
  tap(shown, Mark4KestrovaReminderNormal::kCancelButton);

  const std::string next = reminderOnDisk()["nexDate4Remind"];
  // 604800 s is 7 × 86400. The stored text keeps the day and drops the time: a cancel on 10 March
  // at 15:30 gives 2026/03/17, due from midnight, which is 6 days and 8.5 hours later.
  const auto seventh = cancelledAt + std::chrono::seconds(604800);
  EXPECT_EQ(next, kes::DateFormatter::format(seventh, Mark4KestrovaReminderNormal::kRemindDatePattern));
  EXPECT_TRUE(opened.empty());

  kes::RunLoop::main().advance(6 * kDay);
  EXPECT_FALSE(askAfterPlay()) << "day six";
  auto dayStart = kes::DateFormatter::parse(next, Mark4KestrovaReminderNormal::kRemindDatePattern);
  ASSERT_TRUE(dayStart);
  // Measured from the clock as it stands, because askAfterPlay() has itself moved it on by the
  // show delay.
  kes::RunLoop::main().advance(kes::Date::intervalBetween(*dayStart, kes::Date::now()) - 1);
  EXPECT_FALSE(askAfterPlay()) << "a second before the seventh day";
  // More than the second that was left, so the clock is past midnight.
  kes::RunLoop::main().advance(1.5);
  EXPECT_TRUE(askAfterPlay()) << "from the start of the seventh day";
}

TEST_F(PreferenceStore, RatingOrRefusingEndsTheReminderForThisVersion) {
  struct Case { const char* name; int button; const char* key; bool opensStore; };
  const Case cases[] = {
      {"给好评", Mark4KestrovaReminderNormal::kMarkButton, "alreadyMarked", true},
      {"不再提示", Mark4KestrovaReminderNormal::kNeverButton, "userRefused", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    opened.clear();
    // Without this reset the first case's alreadyMarked would keep the second case from being
    // asked at all.
    reminder->resetMark();
    store().synchronize();
    auto shown = askAfterPlay();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->buttonTitleAtIndex(c.button), c.name);
    tap(shown, c.button);
    EXPECT_TRUE(reminderOnDisk()[c.key]);
    EXPECT_EQ(opened, c.opensStore ? std::vector<std::string>{"https://store.example/review/kestrova"}
                                   : std::vector<std::string>{});
    // Thirty days is well beyond the seven-day wait, so the silence can't come from a mere
    // postponement.
    kes::RunLoop::main().advance(30 * kDay);
    EXPECT_FALSE(askAfterPlay());
  }
}

TEST_F(PreferenceStore, AStoreLinkThatCannotBeOpenedStillCountsAsRated) {
  app->setURLOpener([](const std::string&) { return false; });
  // The mark is stored whatever the opener returns, so a user whose store page fails to open is
  // not asked again for this version.
  reminder->markNow(superView);
  EXPECT_TRUE(reminderOnDisk()["alreadyMarked"]);
}

TEST_F(PreferenceStore, WithoutNetworkNothingIsAsked) {
  // The state is otherwise that of a first use, in which the question does appear, so the missing
  // network is what holds it back.
  setNetworkReachable(false);
  EXPECT_FALSE(askAfterPlay());
}

TEST_F(PreferenceStore, WithoutAFileOrADefaultTheReminderIsAlwaysDue) {
  const std::string resources = kes::AppFolders::resources();
  kes::FileManager::remove(store().confFilePath());
  // The package folder is pointed at a missing place just for the reload and put back at once, as
  // the path is shared by the process.
  kes::AppFolders::setResources(home.dir() + "/no-package");
  store().reload();
  kes::AppFolders::setResources(resources);

  EXPECT_FALSE(store().plistRoot());
  EXPECT_FALSE(store().markReminderCfg());
  EXPECT_FALSE(store().synchronize());
  auto shown = askAfterPlay();
  ASSERT_TRUE(shown);
  tap(shown, Mark4KestrovaReminderNormal::kNeverButton);
  EXPECT_FALSE(kes::FileManager::exists(store().confFilePath())) << "nothing is stored";
  // The refusal had nowhere to be kept, so the very next play asks again.
  EXPECT_TRUE(askAfterPlay());
}

TEST(RemindDate, DueFromTheStartOfTheNamedDay) {
  const auto now = *kes::DateFormatter::parse("2026-03-10 15:30:00");
  struct Case { const char* text; bool due; };
  // Text that isn't a date counts as due, like an empty one, so a damaged value can't silence the
  // reminder. At 15:30 on the 10th that day has begun and is due; the 11th is 8.5 hours away.
  const Case cases[] = {
      {"", true}, {"not a date", true}, {"2026/03/09", true}, {"2026/03/10", true}, {"2026/03/11", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Mark4KestrovaReminderNormal::isRemindDateDue(c.text, now), c.due) << c.text;
}

TEST(StoreReviewLink, ComesFromTheConfigurationFile) {
  kes::test::TemporaryHome home;
  const char* before = std::getenv("KES_CONFIG");
  // Copied at once, since the pointer from getenv may not survive the setenv below.
  const std::string previous = before ? before : "";
  const std::string path = home.dir() + "/kestrova.conf";
  ::setenv("KES_CONFIG", path.c_str(), 1);
  struct Case { const char* file; std::string want; };
  const Case cases[] = {
      {R"({"settings": {"storeReviewLink": "https://store.example/r/1"}})", "https://store.example/r/1"},
      {R"({"servers": {}})", KesReviewSettings::kDefaultStoreReviewLink},
      {"not json", KesReviewSettings::kDefaultStoreReviewLink},
  };
  for (const auto& c : cases) {
    kes::FileManager::writeFileAtomically(path, c.file);
    // The settings object is shared and keeps its link, so each new file needs a reload.
    KesReviewSettings::shared().reload();
    EXPECT_EQ(KesReviewSettings::shared().storeReviewLink(), c.want) << c.file;
  }
  // A variable that was unset is removed again, not left behind as an empty one.
  if (before)
    ::setenv("KES_CONFIG", previous.c_str(), 1);
  else
    ::unsetenv("KES_CONFIG");
  // Reads the link again under the restored environment, so later tests don't inherit the last
  // case.
  KesReviewSettings::shared().reload();
}

}  // namespace
}  // namespace settingstest
