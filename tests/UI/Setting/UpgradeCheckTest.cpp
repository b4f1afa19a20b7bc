// The automatic upgrade check at launch and the manual one of the about
// panel: what the update server's answer makes them show, the three-day
// remind record of the automatic check, and the answers to the alert.
#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/UI/Setting/CheckUpdate.h"
#include "Classes/UI/Setting/KestrovaUpgrade.h"
#include "Classes/UI/Setting/UpgradeDateEntity.h"
#include "Classes/UI/Setting/UpgradeDistribute.h"
#include "Classes/UI/Setting/UpgradeEntity.h"
#include "Classes/Utility/AppInfomation.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/UrlEscape.h"
#include "tests/UI/Setting/SettingsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace settingstest {
namespace {

// The whole message of the alert, version included. offers() compares against it exactly, so that
// helper fits only tests whose answer names version 2.0.
constexpr const char* kOfferText = "检测到新版本2.0,是否升级？";

// Counts the replies a checker has heard of, so a test can wait for one.
template <class Checker>
struct Heard : Checker {
  // Raised only after the base handler has returned, so once a test sees a count above zero, the
  // alert or prompt caused by that reply can be checked.
  int replies = 0;
  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override {
    Checker::ReloadDataWithType(entity);
    ++replies;
  }
};

// The file holding the remind record. Tests remove it, forge it or look for it to control or
// observe whether the automatic check is due.
std::string recordPath() { return KesFilePathManager::sharedInstance().upgradeFilePath(); }

// Offers two ways to put an answer before a checker: askWithOffer goes through a real request to
// the fixture, while reply hands over a finished model with no traffic. Both work for the
// automatic and the manual check because they are templates over the checker type.
class UpgradeCheck : public SettingsTest {
 protected:
  // The check as doUpgrade sends it, with the fixture told to offer a version.
  template <class Checker>
  bool askWithOffer(Heard<Checker>& checker, const std::string& version) {
    checker.upgradeDistribute = std::make_shared<UpgradeDistribute>();
    // The checker must already be owned by a shared_ptr. For an object on the stack weak_from_this
    // gives an empty pointer, the reply would have nobody to go to, and the wait below would run
    // out.
    checker.upgradeDistribute->reloadDelegate = checker.weak_from_this();
    // 27 is the same number that reply() puts into dataType. The extra "offer" parameter has to be
    // in place before the request is sent, since it tells the fixture which version to answer
    // with.
    auto request = DistributeBase::createBaseRequestWithRequestType(27, 3, checker.upgradeDistribute);
    (*request->requestParams)["offer"] = version;
    checker.upgradeDistribute->askInfoWithRequestEntity(request);
    return waitUntil([&] { return checker.replies > 0; });
  }

  // Each call makes a new checker, so two calls act like two launches: what links them is the
  // record on disk, not state in memory. It uses EXPECT because the ASSERT macros cannot be used
  // in a function that returns a value.
  std::shared_ptr<Heard<KestrovaUpgrade>> launchCheck(const std::string& version) {
    auto checker = std::make_shared<Heard<KestrovaUpgrade>>();
    EXPECT_TRUE(askWithOffer(*checker, version));
    return checker;
  }

  // A missing or already dismissed alert gives false rather than a crash, so the result can go
  // straight into an expectation.
  static bool offers(const std::shared_ptr<KesAlertView>& alert) {
    return alert && alert->isVisible() && alert->alertType() == 4 && alert->message() == kOfferText;
  }

  // Hands a checker a reply model as if it had just arrived.
  template <class Checker>
  static void reply(Checker& checker, std::shared_ptr<UpgradeEntity> model) {
    // This distribute object merely holds the model where the checker looks for it; nothing is
    // sent. A null model stands for a request that failed.
    checker.upgradeDistribute = std::make_shared<UpgradeDistribute>();
    checker.upgradeDistribute->upgradeEntity = std::move(model);
    auto entity = std::make_shared<DisToUIDelegateEntity>();
    entity->dataType = 27;
    // The handler is called directly, so the caller can check the alert and the prompt as soon as
    // this returns, without running the loop.
    checker.ReloadDataWithType(entity);
  }

  // Gives 0 when no prompt is up, so a comparison with a type number needs no null check.
  static unsigned promptOnScreen() {
    const auto& current = KesPrompt::sharedInstance().currentPromptInfo();
    return current ? current->type : 0;
  }
};

TEST_F(UpgradeCheck, TheRequestCarriesTheClientKeysAndANoneAnswerShowsNothing) {
  // Has to exist before the check starts, or the line counted further down could be missed.
  kes::test::LogCapture log;
  auto checker = std::make_shared<Heard<KestrovaUpgrade>>();
  checker->doUpgrade();
  ASSERT_TRUE(waitUntil([&] { return checker->replies > 0; }));

  auto requests = fixture().requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["path"], "/update/check_ios.php");
  std::vector<std::string> keys;
  // The names go into a vector as well as into this object: the vector shows an extra, missing or
  // repeated name, which the object would hide, and the object allows lookup by name.
  kes::Json query = kes::Json::object();
  for (const auto& pair : requests[0]["query"]) {
    keys.push_back(pair[0]);
    query[pair[0].get<std::string>()] = pair[1];
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"client", "id", "jk", "os_ver", "uid", "v"})) << "no cli, no ver";
  EXPECT_EQ(query["client"], "ipad");
  EXPECT_EQ(query["id"], "");
  EXPECT_EQ(query["v"], AppInfomation::getAppVersion());

  EXPECT_FALSE(checker->alertView);
  EXPECT_EQ(log.count("The current is newest vervion!"), 1);
  EXPECT_FALSE(kes::FileManager::exists(recordPath()));
}

// Walks one record through its life: written by the first offer, still holding one second before
// the interval ends, run out one second after it, and removed on acceptance.
TEST_F(UpgradeCheck, TheAutomaticOfferWaitsThreeDaysUntilItIsAccepted) {
  auto first = launchCheck("2.0");
  ASSERT_TRUE(offers(first->alertView));
  EXPECT_TRUE(UpgradeDateEntity::readFrom(recordPath())) << "the offer is remembered";
  tap(first->alertView, 0);
  EXPECT_TRUE(opened.empty()) << "取消 opens nothing";

  // One second short of the interval, so no alert may appear. The quiet check must not renew the
  // record either, or the offer expected after the next step would not be due.
  kes::RunLoop::main().advance(KestrovaUpgrade::kRemindIntervalSeconds - 1);
  auto withinThreeDays = launchCheck("2.0");
  EXPECT_FALSE(withinThreeDays->alertView);

  // Together with the step above this makes the interval minus 1 plus 2, which is one second past
  // it.
  kes::RunLoop::main().advance(2);
  auto afterThreeDays = launchCheck("2.0");
  ASSERT_TRUE(offers(afterThreeDays->alertView));
  tap(afterThreeDays->alertView, 1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], fixture().baseUrl() + "/update/KestrovaPad-2.0.pkg?from=check") << "unescaped";
  EXPECT_FALSE(kes::FileManager::exists(recordPath())) << "accepting forgets the offer";

  // The clock has not been moved since the acceptance, so this offer comes from the missing record
  // and not from time gone by.
  EXPECT_TRUE(offers(launchCheck("2.0")->alertView)) << "the next launch offers again at once";
}

TEST_F(UpgradeCheck, AnUnreadableRecordCountsAsDue) {
  kes::FileManager::writeFileAtomically(recordPath(), "not an archive");
  EXPECT_TRUE(KestrovaUpgrade::isRemindDue(kes::Date::now()));
  auto checker = std::make_shared<KestrovaUpgrade>();
  auto model = std::make_shared<UpgradeEntity>();
  model->flag = "prompt";
  // The model has no version and no address: the flag "prompt" alone raises the automatic alert.
  // That is why the alert is checked directly and not with offers(), which expects the text for
  // 2.0.
  reply(*checker, model);
  EXPECT_TRUE(checker->alertView && checker->alertView->isVisible());
}

// The rows show that the two checks weigh an answer differently. With the flag "none", an address
// alone makes the automatic check offer while the manual one says newest; a version alone does the
// reverse, and only the manual check offers.
TEST_F(UpgradeCheck, WhatEachCheckShowsForAnAnswer) {
  struct Case {
    const char* name;
    bool model;
    const char* flag;
    const char* version;
    const char* url;
    bool automaticOffers;
    bool manualOffers;
    bool manualSaysNewest;
    bool manualSaysFailed;
  };
  const Case cases[] = {
      {"prompt with version and address", true, "prompt", "2.0", "http%3A%2F%2Fh%2Fp", true, true, false, false},
      {"none", true, "none", "", "", false, false, true, false},
      {"none with an address", true, "none", "", "http%3A%2F%2Fh%2Fp", true, false, true, false},
      {"none with a version", true, "none", "2.0", "", false, true, false, false},
      {"another flag", true, "later", "", "", false, false, false, false},
      {"a failed request", false, "", "", "", false, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An offer in an earlier row leaves a record behind, which would keep the automatic check
    // quiet in this one.
    kes::FileManager::remove(recordPath());
    KesPrompt::sharedInstance().reset();
    auto model = std::make_shared<UpgradeEntity>();
    model->flag = c.flag;
    model->version = c.version;
    model->url = c.url;

    auto automatic = std::make_shared<KestrovaUpgrade>();
    reply(*automatic, c.model ? model : nullptr);
    EXPECT_EQ(automatic->alertView != nullptr, c.automaticOffers);
    if (automatic->alertView) automatic->alertView->dismissWithClickedButtonIndex(0, false);

    auto manual = std::make_shared<CheckUpdate>();
    // In the first row the automatic check has just written its record, yet the manual check must
    // still offer.
    reply(*manual, c.model ? model : nullptr);
    EXPECT_EQ(manual->alertView != nullptr, c.manualOffers);
    if (manual->alertView) manual->alertView->dismissWithClickedButtonIndex(0, false);
    // Type 11 is the prompt for the newest version and type 3 the one for a failure. Testing each
    // for equality with its column also covers rows where neither may show, such as the unknown
    // flag.
    EXPECT_EQ(promptOnScreen() == 11, c.manualSaysNewest);
    EXPECT_EQ(promptOnScreen() == 3, c.manualSaysFailed);
  }
}

// Whatever way the request fails, the manual check says it failed and never
// that the version is the newest.
TEST_F(UpgradeCheck, AFailedManualCheckSaysSo) {
  struct Fault { const char* kind; kes::Json value; };
  const Fault faults[] = {{"status500", nullptr}, {"status", 503}, {"cutoff", 3}, {"badEnvelope", "text"}};
  for (const auto& f : faults) {
    SCOPED_TRACE(f.kind);
    fixture().reset();
    // Without this the type 3 prompt left by the previous fault would satisfy the check even if
    // the present one showed nothing.
    KesPrompt::sharedInstance().reset();
    fixture().fault("/update/check_ios.php", f.kind, f.value);
    auto manual = std::make_shared<Heard<CheckUpdate>>();
    manual->checkUpgrade();
    ASSERT_TRUE(waitUntil([&] { return manual->replies > 0; }));
    EXPECT_FALSE(manual->alertView);
    EXPECT_EQ(promptOnScreen(), 3u);
  }
}

TEST_F(UpgradeCheck, WithoutNetworkOnlyTheManualCheckSaysSo) {
  setNetworkReachable(false);
  KesPrompt::sharedInstance().firstBootPrompt(true);   // the start-up hold of type 2 is over
  auto automatic = std::make_shared<KestrovaUpgrade>();
  automatic->doUpgrade();
  // Offline, the check stops before it makes its distribute object, so there is no reply to wait
  // for and the result can be checked at once.
  EXPECT_FALSE(automatic->upgradeDistribute);
  EXPECT_NE(promptOnScreen(), 2u);

  auto manual = std::make_shared<CheckUpdate>();
  manual->checkUpgrade();
  EXPECT_FALSE(manual->upgradeDistribute);
  EXPECT_EQ(promptOnScreen(), 2u);
  EXPECT_TRUE(fixture().requests().empty());
}

TEST_F(UpgradeCheck, TheManualCheckIgnoresTheRemindRecord) {
  UpgradeDateEntity recent;
  // A record dated now is the case in which the automatic check would stay quiet.
  recent.remindDate = kes::Date::now();
  ASSERT_TRUE(recent.writeTo(recordPath()));
  auto manual = std::make_shared<Heard<CheckUpdate>>();
  ASSERT_TRUE(askWithOffer(*manual, "2.0"));
  ASSERT_TRUE(offers(manual->alertView));
  tap(manual->alertView, 1);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(kes::FileManager::exists(recordPath())) << "only the automatic check forgets the record";
}

TEST_F(UpgradeCheck, AnOfferWithoutAnAddressCannotBeAccepted) {
  kes::test::LogCapture log;
  auto checker = std::make_shared<KestrovaUpgrade>();
  auto model = std::make_shared<UpgradeEntity>();
  model->flag = "prompt";
  model->version = "2.0";
  // The alert appears although there is no address, and the record is written when it is shown.
  // Tapping the accepting button then fails, and the record has to stay.
  reply(*checker, model);
  tap(checker->alertView, 1);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(log.count("upgrade fail!"), 1);
  EXPECT_TRUE(kes::FileManager::exists(recordPath())) << "nothing was accepted";
}

// The offered address comes from a server: only web and store addresses leave the program.
TEST_F(UpgradeCheck, AnOfferedAddressOfAnotherKindIsNotOpened) {
  // Written percent-escaped, the form in which the model carries an address: a file address, a
  // script address and a bare path.
  const char* addresses[] = {"file%3A%2F%2F%2Fetc%2Fpasswd", "javascript%3Aalert(1)", "%2Fusr%2Fbin%2Fxterm"};
  for (const char* address : addresses) {
    auto checker = std::make_shared<KestrovaUpgrade>();
    auto model = std::make_shared<UpgradeEntity>();
    model->flag = "prompt";
    model->url = address;
    // The previous address left a fresh record. If it stayed, the next checker would show no alert
    // and the tap would fail for want of one.
    kes::FileManager::remove(recordPath());
    reply(*checker, model);
    tap(checker->alertView, 1);
    EXPECT_TRUE(opened.empty()) << address;
  }
}

}  // namespace
}  // namespace settingstest
