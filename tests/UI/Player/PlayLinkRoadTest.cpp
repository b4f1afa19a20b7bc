// The road from a task to the player when the task carries only its ksp
// link: the series manager asks the link of every episode it moves to (next,
// previous, the end of an episode) and plays what it answers; a link that
// fails, or a task with nothing to play, ends in the player's alert and
// leaves the history as it was. The links are the fixture service's; the
// player is the recording one. Real clock for the service's answers, every
// wait bounded.
#include "Classes/UI/Player/PlayLinkResolver.h"
#include "Classes/UI/Player/PlayManagerFactory.h"
#include "Classes/UI/Player/PlayTvManager.h"
#include "PlayerTestSupport.h"
#include "Platform/Foundation/Crypto.h"

namespace playertest {
namespace {

constexpr double kWatchdog = 20;

struct Caller : MoviePlayerDelegate {
  std::vector<bool> exits;
  void didMoviePlayerExist(PlayManagerBase&, bool mediaPlayed) override { exits.push_back(mediaPlayed); }
};

class PlayLinkRoadTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    RunLoop::main().useRealClock();
    test::fixture().reset();
  }

  // A title of the fixture's catalogue whose tasks have no address, only
  // their links (the service's hash ids, so the links answer).
  static std::shared_ptr<MediaPageEntity> linkedTitle(const std::string& mid, int episodes, const std::string& mtype) {
    auto media = PlayerTest::title(mid, episodes, mtype);
    for (const auto& entry : media->tasksInfo->ksps) {
      auto task = std::static_pointer_cast<MediaPageTaskBaseInfoEntity>(entry);
      task->hashid = kes::Crypto::md5Hex(mid + "-" + task->taskname);
      task->purl.clear();
      task->ksp = linkOf(task->hashid);
    }
    return media;
  }
  static std::string linkOf(const std::string& hashId) { return test::fixture().baseUrl() + "/ksp/" + hashId; }
  static std::string episodeAddress() { return test::fixture().baseUrl() + "/hls/ep1/index.m3u8"; }

  std::shared_ptr<PlayManagerBase> start(int type, const std::shared_ptr<MediaPageEntity>& media,
                                         const std::shared_ptr<MediaPageTaskBaseInfoEntity>& task) {
    auto manager = PlayManagerFactory::shareInstance().createManagerByMovieSrcType(type);
    manager->setMoviePlayerDelegate(caller);
    EXPECT_TRUE(manager->startPlayMediaData(media, task));
    return manager;
  }
  bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, kWatchdog); }
  bool waitForPlayers(size_t count) { return waitFor([&] { return players.size() >= count; }); }
  // The hash ids whose links were asked, in order.
  static std::vector<std::string> askedLinks() {
    std::vector<std::string> asked;
    for (const auto& request : test::fixture().requests()) {
      const std::string path = request.value("path", std::string());
      if (path.starts_with("/ksp/")) asked.push_back(path.substr(5));
    }
    return asked;
  }
  // The movie shows its first picture.
  void shows(double duration) {
    player().loaded(duration);
    player().position = 2;
    player().setPlaybackState(MoviePlaybackState::Playing);
    drain();
  }

  std::shared_ptr<Caller> caller = std::make_shared<Caller>();
};

TEST_F(PlayLinkRoadTest, EveryMoveOfTheSeriesAsksTheEpisodesLinkAndPlaysWhatItAnswers) {
  auto media = linkedTitle("20001", 4, "tv");
  auto hash = [&](size_t n) { return media->tasksInfo->taskAt(n)->hashid; };
  auto manager = std::static_pointer_cast<PlayTvManager>(start(3, media, media->tasksInfo->taskAt(0)));
  ASSERT_TRUE(waitForPlayers(1));
  EXPECT_EQ(player().url(), episodeAddress());
  shows(100);

  manager->nextBtnPress();   // 下一集
  ASSERT_TRUE(waitForPlayers(2));
  EXPECT_EQ(player().url(), episodeAddress());
  EXPECT_EQ(manager->index, 1);
  shows(100);

  manager->playComplete();   // the episode ends: the next one follows
  ASSERT_TRUE(waitForPlayers(3));
  EXPECT_EQ(player().url(), episodeAddress());
  EXPECT_EQ(manager->index, 2);

  manager->preBtnPress();    // 上一集, before the third showed anything
  ASSERT_TRUE(waitForPlayers(4));
  EXPECT_EQ(player().url(), episodeAddress());
  EXPECT_EQ(askedLinks(), (std::vector<std::string>{hash(0), hash(1), hash(2)}))
      << "each episode's link once; the second kept the address it was given";
  for (const auto& made : players) EXPECT_FALSE(made->url().empty());

  auto& store = DBServicePlayHistory::sharedInstance();
  EXPECT_TRUE(store.isPlayedPositionExist(hash(0)));
  EXPECT_TRUE(store.isPlayedPositionExist(hash(1)));
  EXPECT_FALSE(store.isPlayedPositionExist(hash(2))) << "left before it showed";
  manager->exitPlay();
  EXPECT_EQ(caller->exits, std::vector<bool>{true});
}

// The film's link answers an error, the network is gone, or the task has
// neither address nor link: the alert of the case closes the player, nothing
// was handed to a movie player, and the history is as it was.
TEST_F(PlayLinkRoadTest, AFailedLinkEndsInTheAlertAndLeavesTheHistoryAsItWas) {
  struct Case { const char* name; bool online; bool link; bool serverFails; unsigned alert; };
  const Case cases[] = {
      {"the link answers an error", true, true, true, 1},
      {"offline", false, true, false, 5},
      {"nothing to play", true, false, false, 1},
  };
  auto& store = DBServicePlayHistory::sharedInstance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::fixture().reset();
    auto media = linkedTitle("10001", 1, "movie");
    auto task = media->tasksInfo->taskAt(0);
    if (!c.link) task->ksp.clear();
    if (c.serverFails) test::fixture().fault("/ksp/" + task->hashid, "badEnvelope");
    test::setNetworkReachable(c.online);
    caller->exits.clear();
    auto manager = start(2, media, nullptr);
    auto& view = *manager->playerView();
    ASSERT_TRUE(waitFor([&] { return view.exitAlert.lock() != nullptr; }));
    EXPECT_EQ(view.exitAlert.lock()->alertType(), c.alert);
    EXPECT_FALSE(view.playIndicatorView->isShowing()) << "the wait ends";
    EXPECT_TRUE(players.empty()) << "no address reached a player";
    view.exitAlert.lock()->dismissWithClickedButtonIndex(0, false);
    ASSERT_TRUE(waitFor([&] { return !caller->exits.empty(); })) << "the alert closes the player";
    EXPECT_FALSE(store.isPlayHistroyExist("10001"));
    EXPECT_FALSE(store.isPlayedPositionExist(task->hashid));
  }
}

// A movie that played keeps its position; one left before its first
// picture (its stream never answered) adds nothing and keeps what was there.
TEST_F(PlayLinkRoadTest, OnlyAMovieThatShowedIsRecorded) {
  auto& store = DBServicePlayHistory::sharedInstance();
  auto media = PlayerTest::title("m7", 1, "movie");
  auto manager = start(2, media, nullptr);
  ASSERT_EQ(players.size(), 1u);
  manager->exitPlay();
  EXPECT_FALSE(store.isPlayHistroyExist("m7"));
  EXPECT_FALSE(store.isPlayedPositionExist("m7-1"));

  manager = start(2, media, nullptr);
  shows(100);
  player().position = 42;
  manager->exitPlay();
  EXPECT_EQ(store.queryPlayedPosition("m7-1"), 42);

  manager = start(2, media, nullptr);   // the stream fails before it shows
  player().finish(MovieFinishReason::PlaybackError);
  drain();
  ASSERT_TRUE(manager->playerView()->exitAlert.lock());
  manager->exitPlay();
  EXPECT_EQ(store.queryPlayedPosition("m7-1"), 42) << "as it was";
}

}  // namespace
}  // namespace playertest
