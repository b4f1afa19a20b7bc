// The ad pipeline: reply models built from untrusted JSON, the chain with
// its fallback to the reply cache, the delivery with its 3 s limit, and the
// address rules of the advertiser page and the own exposure monitor.
#include "Classes/UI/Player/ADMaterialListsEntity.h"
#include "Classes/UI/Player/ADMultiOtherMonitorEntity.h"
#include "Classes/UI/Player/ADOtherMonitorEntity.h"
#include "Classes/UI/Player/ADVersionMapEntity.h"
#include "Classes/UI/Player/AdvertisingEmbeddedPage.h"
#include "Classes/UI/Player/AdvtManager.h"
#include "Classes/UI/Player/DownloadDirctionalFinished.h"
#include "Classes/UI/Player/KSAdvtReport.h"
#include "Classes/UI/Player/RedirectConfigPlayEntity.h"
#include "Platform/Foundation/KeyedArchive.h"
#include "PreRollTestSupport.h"

namespace playertest {
namespace {

// Builds a reply model the way a test row needs it, from text. The parse result is dereferenced
// unchecked, so the text must be valid JSON; wrong kinds of values belong inside it.
template <class T>
std::shared_ptr<T> model(const char* json) {
  auto entity = std::make_shared<T>();
  entity->loadFromDic(*JsonValue::parse(json));
  return entity;
}

TEST(AdReplyModels, SwitchesReadTheConfigurationAsGiven) {
  struct Case { const char* json; bool on; double force; bool buffer; };
  // The switch is on when the value, cut to a whole number, is 1: 1, "1" and 1.7 pass, while 2,
  // "on" and a list do not. The force time is 15 when absent or of the wrong kind, but a given 0
  // stays 0. Buffering needs an address that is not empty.
  const Case cases[] = {
      {R"({"fp_switch": 1, "buffer_fp_url": "http://a/d"})", true, 15, true},
      {R"({"fp_switch": "1", "fp_force_time": "9"})", true, 9, false},
      {R"({"fp_switch": 1.7, "fp_force_time": 0})", true, 0, false},
      {R"({"fp_switch": 2})", false, 15, false},
      {R"({"fp_switch": "on", "buffer_fp_url": ""})", false, 15, false},
      {R"({"fp_switch": [1], "fp_force_time": {"a": 1}})", false, 15, false},
      {R"({})", false, 15, false},
  };
  for (const auto& c : cases) {
    auto play = RedirectConfigPlayEntity::fromConfig(*model<ADRedirectConfigEntity>(c.json));
    EXPECT_EQ(play->fp_switch, c.on) << c.json;
    EXPECT_EQ(play->fp_force_time, c.force) << c.json;
    EXPECT_EQ(play->b_buffer_ad, c.buffer) << c.json;
  }
}

// The reply cache gives the models the network gave, also for a number that
// was sent as text that is no number and so holds none beside its default.
TEST(AdReplyModels, ACachedReplyAnswersAsTheNetworkOneDid) {
  // Sends a model through the whole path of the cache: archive, encode, decode, unarchive. The
  // result is a base pointer, and the casts below succeed only if the concrete type was restored
  // too.
  auto through = [](const EntityBase& entity) {
    return EntityBase::unarchive(*kes::KeyedArchive::decode(kes::KeyedArchive::encode(entity.archive())));
  };
  // "soon" is the hard case, a value that is present but gives no number; 6 is the plain one. The
  // cached model is compared with the network one and not with a fixed number, so a changed
  // default does not break the test.
  for (const char* json : {R"({"fp_switch": 1, "fp_force_time": "soon"})", R"({"fp_switch": 1, "fp_force_time": 6})"}) {
    auto config = model<ADRedirectConfigEntity>(json);
    auto cached = std::dynamic_pointer_cast<ADRedirectConfigEntity>(through(*config));
    ASSERT_TRUE(cached) << json;
    EXPECT_EQ(cached->fp_force_time, config->fp_force_time) << json;
    EXPECT_EQ(RedirectConfigPlayEntity::fromConfig(*cached)->fp_force_time,
              RedirectConfigPlayEntity::fromConfig(*config)->fp_force_time) << json;
  }
  auto unit = model<ADPublishUnitEntity>(R"({"material": "http://m/a.png", "innerweb_force_time": "x"})");
  auto cachedUnit = std::dynamic_pointer_cast<ADPublishUnitEntity>(through(*unit));
  ASSERT_TRUE(cachedUnit);
  EXPECT_EQ(cachedUnit->innerWebForceTime, unit->innerWebForceTime);
}

TEST(AdReplyModels, TheMapNamesTheConfigurationOfThisVersionElseTheDefault) {
  struct Case { const char* json; std::optional<std::string> want; };
  // An entry for the version wins over the default. The default also serves when the entry is
  // missing or is no text, as with 5, and it is trimmed. Without a default and a usable map there
  // is no address at all.
  const Case cases[] = {
      {R"({"default_ad_config": "d", "ad_config_map": {"1.2.2.2": "v"}})", "v"},
      {R"({"default_ad_config": "d", "ad_config_map": {"9.9": "v"}})", "d"},
      {R"({"default_ad_config": " d ", "ad_config_map": {}})", "d"},
      {R"({"default_ad_config": "d", "ad_config_map": {"1.2.2.2": 5}})", "d"},
      {R"({"ad_config_map": "1.2.2.2"})", std::nullopt},
      {R"({})", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(model<ADVersionMapEntity>(c.json)->configUrlForVersion("1.2.2.2"), c.want) << c.json;
}

// Elements of the wrong kind are dropped, never made into empty records;
// a list that does not begin with a dictionary is no list.
TEST(AdReplyModels, DeliveriesAndMaterialListsKeepOnlyWellFormedEntries) {
  // Each list mixes good entries with junk: four advertisements of which two are dictionaries,
  // four monitors of which two are, and three multi monitors of which one is. The place code is
  // sent as a number and kept as text.
  auto delivery = model<ADPublishEntity>(R"({"ap": 7, "ad_list": [
      {"material": "http://m/a.png", "time": "10", "other_monitors": [{"start": "s"}, 3, "x", {"end": "e"}],
       "other_monitors_multi": [{"point": "2", "url": "u"}, null, []]},
      5, "junk", {"material": "http://m/b.mp4", "innerweb_force_time": "x"}]})");
  EXPECT_EQ(delivery->adPlaceCode, "7");
  ASSERT_EQ(delivery->units().size(), 2u);
  auto first = delivery->unitAt(0);
  EXPECT_EQ(first->wholePlayTime(), 10);
  EXPECT_EQ(first->forceTime(), 8) << "absent: 8";
  ASSERT_EQ(first->otherMonitors().size(), 2u);
  // Dropping the 3 and the "x" closes the gap, so the fourth element sent is found at index 1.
  EXPECT_EQ(first->otherMonitors()[1]->endReportUrl, "e");
  ASSERT_EQ(first->otherMultiMonitors().size(), 1u);
  EXPECT_EQ(first->otherMultiMonitors()[0]->wholePoint(), 2);
  EXPECT_EQ(delivery->unitAt(1)->forceTime(), 8) << "not a number: 8";
  // An index outside the list, above or below, gives null and not a failure.
  EXPECT_EQ(delivery->unitAt(2), nullptr);
  EXPECT_EQ(delivery->unitAt(-1), nullptr);

  // The first row holds a good dictionary in second place and still gives no unit: the first
  // element decides whether the value counts as a list.
  for (const char* bad : {R"({"ad_list": [3, {"material": "m"}]})", R"({"ad_list": {"material": "m"}})",
                          R"({"ad_list": []})", R"({"ad_list": "x"})"})
    EXPECT_TRUE(model<ADPublishEntity>(bad)->units().empty()) << bad;

  // The values test the conversions: a number as id becomes text, the address is trimmed, "10"
  // becomes a number and a null checksum an empty text. A length as large as 1e300 does not cost
  // the entry its place.
  auto list = model<ADMaterialListsEntity>(R"({"material_list": [
      {"id": 1, "url": " http://m/a.png ", "time": "10", "length": 1e300, "checksum": null}, 4, {"url": "http://m/b"}]})");
  auto materials = list->materials();
  ASSERT_EQ(materials.size(), 2u);
  EXPECT_EQ(materials[0].adID, "1");
  EXPECT_EQ(materials[0].downloadUrl, "http://m/a.png");
  EXPECT_EQ(materials[0].playTime, 10);
  EXPECT_EQ(materials[0].checkSum, "");
  EXPECT_TRUE(model<ADMaterialListsEntity>(R"({"material_list": ["a", {"url": "u"}]})")->materials().empty());
}

TEST(AdvertiserPage, AddressRules) {
  struct Case { std::optional<std::string> text; std::optional<std::string> want; };
  const Case cases[] = {
      {"  example.com/p?mid=1  ", "http://example.com/p?mid=1"},
      {"HTTPS://example.com/", "HTTPS://example.com/"},
      {"http://example.com", "http://example.com"},
      {"ftp://example.com/file", std::nullopt},
      {"javascript://alert(1)", std::nullopt},
      {"   ", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(AdvertisingEmbeddedPage::stringToURL(c.text), c.want) << c.text.value_or("(none)");
}

// Keeps each closing with its reason and the seconds shown, so a test can tell one closing from
// two.
struct ClosedSheet : AdvtViewDelegate {
  std::vector<std::pair<int, double>> closes;
  void didAdvtViewClosed(int reason, double shown) override { closes.emplace_back(reason, shown); }
};

// A rejected address opens an empty sheet; the slide lock refuses a close
// during the slide up, and a second show while open changes nothing.
TEST_F(PlayerTest, TheAdvertiserSheetOpensEmptyForARejectedSchemeAndHonoursItsSlideLock) {
  for (const char* link : {"ftp://127.0.0.1/file", "javascript://alert(1)"}) {
    auto listener = std::make_shared<ClosedSheet>();
    auto sheet = AdvertisingEmbeddedPage::create();
    sheet->setAdvtDelegate(listener);
    sheet->setAdvtEmbeddedPageAdvUrl(link);
    EXPECT_FALSE(sheet->url) << link;
    // Opening succeeds even without an address; what the rejection prevents is the loading, which
    // the empty request address shows.
    ASSERT_TRUE(sheet->showAdvEmbeddedPage(screen()));
    EXPECT_FALSE(sheet->isPageHidden());
    EXPECT_EQ(sheet->advWebView->requestUrl(), "") << "nothing loads for " << link;
    EXPECT_FALSE(sheet->hideAdvEmbeddedPage(false)) << "busy while sliding up";
    RunLoop::main().advance(0.3);
    // The second show comes 0.3 s after the first. If it started the sheet anew, the time reported
    // at the end would be 5.0 and not 0.3 + 5.0 = 5.3.
    EXPECT_TRUE(sheet->showAdvEmbeddedPage(screen()));
    RunLoop::main().advance(5.0);
    ASSERT_TRUE(sheet->hideAdvEmbeddedPage(false));
    ASSERT_EQ(listener->closes.size(), 1u);
    EXPECT_EQ(listener->closes[0].first, int(AdvtViewClosedByProgram));
    // The run loop's clock is moved by hand here, which is why the time can be checked this
    // closely.
    EXPECT_NEAR(listener->closes[0].second, 5.3, 1e-9);
    EXPECT_EQ(sheet->superview(), nullptr);
  }
}

TEST(OwnExposureMonitor, FillsMediaIdAndMacAndAppendsMilliseconds) {
  struct Case { std::optional<std::string> monitor; double seconds; std::optional<std::string> want; };
  // The first empty mid= and mac= are filled, the colons of the MAC address written as %3A, and
  // the time is added in milliseconds: 5.26 s becomes 5260. A second mid= stays empty, a missing
  // one is not added, and an address without t= gives none.
  const Case cases[] = {
      {"http://s/m?mid=&mac=&t=", 0, "http://s/m?mid=12345&mac=00%3A1A%3A2B%3A3C%3A4D%3A5E&t=0"},
      {"http://s/m?mid=&mac=&t=", 5.26, "http://s/m?mid=12345&mac=00%3A1A%3A2B%3A3C%3A4D%3A5E&t=5260"},
      {"http://s/m?a=1&t=", 1.5, "http://s/m?a=1&t=1500"},
      {"http://s/m?mid=&mid=&t=", 0, "http://s/m?mid=12345&mid=&t=0"},
      {"http://s/m?mid=&time", 3, std::nullopt},
      {std::nullopt, 3, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KSAdvtReport::reportAddress(c.monitor, "12345", "00:1A:2B:3C:4D:5E", c.seconds), c.want)
        << c.monitor.value_or("(none)") << " " << c.seconds;
}

// --- The chain and the delivery against the fixture's ad server ---------------------

struct PlayManagerSide : DownloadDirctionalFinished {
  // Holds every outcome told, null ones included, because a null entity is how a delivery that ran
  // out of time is reported.
  std::vector<std::shared_ptr<ADPublishEntity>> heard;
  std::function<void()> onHeard;
  void didDownloadDirctionalFinished(std::shared_ptr<ADPublishEntity> entity) override {
    heard.push_back(std::move(entity));
    // Called after the outcome is stored, so a callback that looks at heard.size() already counts
    // the present one.
    if (onHeard) onHeard();
  }
};

class AdPipelineTest : public PreRollTest {
 protected:
  std::shared_ptr<AdvtManager> advt = std::make_shared<AdvtManager>();
  std::shared_ptr<PlayManagerSide> side = std::make_shared<PlayManagerSide>();
  void SetUp() override {
    PreRollTest::SetUp();
    advt->delegate = side;
  }
  void loadChain() {
    AdDataDistribute::sharedInstance().loadAdStratagy(false);
    // The material list is the last of the three replies, so its arrival means the map and the
    // configuration are in as well. A failed ASSERT leaves just this helper; the calling test goes
    // on.
    ASSERT_TRUE(waitForNetwork([] { return bool(AdDataDistribute::sharedInstance().materialListsEntity); }));
  }
};

TEST_F(AdPipelineTest, TheChainAsksMapConfigurationAndMaterialsAndRegistersTheMaterials) {
  loadChain();
  ASSERT_EQ(received("/control/ipad-ad-map.json").size(), 1u);
  ASSERT_EQ(received("/control/ipad-ad-config.json").size(), 1u);
  const auto lists = received("/control/ipad-ad-materials.json");
  ASSERT_EQ(lists.size(), 1u);
  // The text checked runs across several parameters, so it fixes their order as well as their
  // values.
  EXPECT_NE(lists[0].find("src=fixture&client=ipad&ver=1.2.2.2&ext=dev|"), std::string::npos) << lists[0];
  EXPECT_EQ(AdMaterialManager::sharedInstance().listMaterialToDownload().size(), 2u);
  auto play = advt->getDirctionalData();
  ASSERT_TRUE(play);
  EXPECT_TRUE(play->fp_switch && play->b_buffer_ad && play->b_local_ad);
}

// With the servers failing, the map and the configuration come from the
// reply cache; the models in memory are never cleared by a failure.
TEST_F(AdPipelineTest, AFailingServerFallsBackOnceToTheCachedMapAndConfiguration) {
  // This successful run is what puts the map and the configuration into the reply cache.
  loadChain();
  // Drops the models in memory; otherwise the wait below would be met at once by the configuration
  // of the first run.
  AdDataDistribute::sharedInstance().resetForTesting();
  test::fixture().reset();
  test::fixture().fault("*", "status500");
  AdDataDistribute::sharedInstance().loadAdStratagy(false);
  ASSERT_TRUE(waitForNetwork([] { return bool(AdDataDistribute::sharedInstance().redirectConfigEntity); }));
  EXPECT_TRUE(AdDataDistribute::sharedInstance().redirectConfigEntity->fpSwitchOn());
  settleNetwork(0.5);
  EXPECT_EQ(received("/control/ipad-ad-map.json").size(), 1u) << "the network once, then the cache";
  EXPECT_EQ(received("/control/ipad-ad-config.json").size(), 0u) << "a cached map leads to the cached configuration";

  // This time nothing is reset, so the model from the cache is still held while the servers go on
  // failing.
  AdDataDistribute::sharedInstance().loadAdStratagy(false);
  settleNetwork(0.5);
  EXPECT_TRUE(AdDataDistribute::sharedInstance().redirectConfigEntity) << "a failed chain keeps what it had";
}

TEST_F(AdPipelineTest, ADeliveryReachesThePlayManagerAndAReplyAfterThreeSecondsIsDropped) {
  loadChain();
  ASSERT_TRUE(advt->downloadDirctionalDataWithPlaySrcType(MovieTaskRemote, "m7"));
  ASSERT_TRUE(waitForNetwork([&] { return !side->heard.empty(); }));
  ASSERT_TRUE(side->heard[0]);
  EXPECT_EQ(side->heard[0]->units().size(), 2u);
  const auto asked = received("/control/ipad-ad-delivery.json");
  ASSERT_EQ(asked.size(), 1u);
  // "uid=&" and "refer=&" match a parameter that is sent with an empty value and followed by
  // another one; for "fck=" it is enough that the name is there.
  for (const char* key : {"mid=m7", "uid=&", "client=ipad", "refer=&", "fck=", "ext=dev|"})
    EXPECT_NE(asked[0].find(key), std::string::npos) << key << " in " << asked[0];

  // The reply is held back so that the limit comes first. Moving the run loop's clock by 3 s ends
  // the limit without waiting, while the reply is still on its way.
  test::fixture().fault("/control/ipad-ad-delivery.json", "delay", 1.0);
  advt->downloadDirctionalDataWithPlaySrcType(MovieTaskLocal, "m7");
  RunLoop::main().advance(3.0);
  ASSERT_EQ(side->heard.size(), 2u);
  EXPECT_EQ(side->heard[1], nullptr) << "the limit ran out";
  // This wait is longer than the delay of 1.0, so the reply has had time to arrive and be ignored.
  settleNetwork(1.5);
  EXPECT_EQ(side->heard.size(), 2u) << "the late reply is dropped";
  EXPECT_FALSE(advt->isRequesting());
}

TEST_F(AdPipelineTest, ASecondDeliveryCancelsTheFirstAndACancelTellsNobody) {
  loadChain();
  test::fixture().fault("/control/ipad-ad-delivery.json", "delay", 0.5, 1);
  advt->downloadDirctionalDataWithPlaySrcType(MovieTaskRemote, "first");
  advt->downloadDirctionalDataWithPlaySrcType(MovieTaskRemote, "second");
  ASSERT_TRUE(waitForNetwork([&] { return !side->heard.empty(); }));
  // The first request could still show up in two ways, by its late reply or by its time limit. The
  // wait covers the one and the advanced clock the other.
  settleNetwork(1.0);
  RunLoop::main().advance(3.0);
  ASSERT_EQ(side->heard.size(), 1u) << "only the second one's outcome";
  EXPECT_TRUE(side->heard[0]);

  advt->downloadDirctionalDataWithPlaySrcType(MovieTaskRemote, "third");
  advt->cancelDownloadDirctionalData();
  // A cancelled request must not be told as a null outcome either, so again both the network and
  // the time limit are given their chance.
  settleNetwork(0.5);
  RunLoop::main().advance(3.0);
  EXPECT_EQ(side->heard.size(), 1u);
}

// A pipeline that answers inside the request, and a play manager that asks
// again from that answer: neither call blocks on the manager's lock.
struct AnsweringPipeline : ADDeliverInfoDelegate {
  std::weak_ptr<DeliverDataRequestDelegate> waiting;
  int asked = 0;
  std::shared_ptr<RedirectConfigPlayEntity> redirectConfigPlayInfo() override { return nullptr; }
  void downloadDeliverData(int, const std::string&) override {
    ++asked;
    // The answer comes before this call returns, while the manager is still inside its own
    // request. A lock held across the call would be asked for again on the same thread.
    if (auto w = waiting.lock()) w->didDeliverDataRequestFinished(std::make_shared<ADPublishEntity>());
  }
  void cancelDownDeleverData() override {}
  void setPlayerAdDeliverDelegate(std::weak_ptr<DeliverDataRequestDelegate> delegate) override { waiting = delegate; }
};

TEST_F(AdPipelineTest, AnAnswerInsideTheRequestAndARequestFromTheAnswerDoNotDeadlock) {
  AnsweringPipeline pipeline;
  advt->adDelegate = &pipeline;
  // Each of the first two answers asks again from inside the callback and the third stops, so the
  // calls nest three deep and the pipeline is asked three times.
  side->onHeard = [&] {
    if (side->heard.size() < 3) advt->downloadDirctionalDataWithPlaySrcType(MovieTaskRemote, "again");
  };
  advt->downloadDirctionalDataWithPlaySrcType(MovieTaskRemote, "m");
  EXPECT_EQ(pipeline.asked, 3);
  EXPECT_EQ(side->heard.size(), 3u);
  // A limit still running for an answered request would now add a null outcome as a fourth entry.
  RunLoop::main().advance(3.0);
  EXPECT_EQ(side->heard.size(), 3u) << "answered requests leave no timer behind";
  // The pipeline is a local object and the manager holds its bare address, so the shared one is
  // put back before the function ends. The checks above are EXPECTs, which do not leave the test
  // before this line.
  advt->adDelegate = &AdDataDistribute::sharedInstance();
}

}  // namespace
}  // namespace playertest
