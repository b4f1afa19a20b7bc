// The play managers with a recording player: which manager a source type
// gets, what each start accepts, the start position from the history, the
// series stepping and its end, saving on close, and the delegate's news.
#include "Classes/UI/Player/PlayLocalMovieManager.h"
#include "Classes/UI/Player/PlayManagerFactory.h"
#include "Classes/UI/Player/PlayMicroVideoManager.h"
#include "Classes/UI/Player/PlayMovieManager.h"
#include "Classes/UI/Player/PlayTvManager.h"
#include "Classes/UI/Player/PlayerViewController.h"
#include "PlayerTestSupport.h"

namespace playertest {
namespace {

// Each test asks the factory for a manager through make, starts a title on it and then plays the
// part of the player by setting what the recording player reports. Caller stands for the page that
// opened the player: it notes whether anything had played at each exit and drops its manager while
// being told. The results are read from four places: the caller's exit list, the players created
// so far, the window's modal controller and the history store. The managers are tied to one
// current manager, so a second make in the same test also exits the first.
struct Caller : MoviePlayerDelegate {
  std::vector<bool> exits;
  std::shared_ptr<PlayManagerBase> manager;
  void didMoviePlayerExist(PlayManagerBase&, bool mediaPlayed) override {
    exits.push_back(mediaPlayed);
    manager.reset();
  }
};

class PlayManagerTest : public PlayerTest {
 protected:
  // The factory exits the previous manager before it returns, so the caller's field is emptied
  // first and then filled with the new one. The returned copy gives the test a reference of its
  // own, which keeps the manager alive when exitPlay makes the caller drop its reference.
  std::shared_ptr<PlayManagerBase> make(int type) {
    caller->manager = PlayManagerFactory::shareInstance().createManagerByMovieSrcType(type);
    if (caller->manager) caller->manager->setMoviePlayerDelegate(caller);
    return caller->manager;
  }
  std::shared_ptr<Caller> caller = std::make_shared<Caller>();
};

TEST_F(PlayManagerTest, EachSourceTypeGetsItsManager) {
  struct Case { int type; const char* kind; };
  const Case cases[] = {{0, ""}, {1, "local"}, {2, "movie"}, {3, "tv"}, {4, "tv"}, {5, "tv"},
                        {6, "micro"}, {7, "micro"}, {8, "micro"}, {9, ""}};
  // Each round's make exits the manager of the round before. The null check comes first because
  // types 0 and 9, just outside the range 1 to 8, give no manager to cast.
  for (const auto& c : cases) {
    auto manager = make(c.type);
    std::string kind = !manager ? ""
                       : dynamic_cast<PlayLocalMovieManager*>(manager.get()) ? "local"
                       : dynamic_cast<PlayMovieManager*>(manager.get())      ? "movie"
                       : dynamic_cast<PlayTvManager*>(manager.get())         ? "tv"
                       : dynamic_cast<PlayMicroVideoManager*>(manager.get()) ? "micro"
                                                                              : "?";
    EXPECT_EQ(kind, c.kind) << c.type;
    if (manager) {
      EXPECT_EQ(manager->movieSrcType, c.type);
    }
  }
}

TEST_F(PlayManagerTest, ANewManagerExitsTheCurrentOneWhichNeverStarted) {
  auto first = make(2);
  ASSERT_TRUE(first);
  auto title = PlayerTest::title("m1", 2, "movie");
  // The title has two episodes, so the film manager refuses it and nothing is presented.
  EXPECT_FALSE(first->startPlayMediaData(title, nullptr)) << "a film has exactly one task";
  EXPECT_FALSE(window->rootViewController()->modalViewController());
  auto earlier = caller;
  // A fresh caller separates the two sides: the exit must reach the caller that was registered
  // with the first manager, although the factory call is made for another one.
  caller = std::make_shared<Caller>();
  auto second = make(9);
  EXPECT_FALSE(second);
  // The single false says two things: the exit was told once, and nothing had played.
  EXPECT_EQ(earlier->exits, std::vector<bool>{false});
  EXPECT_TRUE(players.empty());
}

TEST_F(PlayManagerTest, AFilmStartsAtItsSavedPositionAndSavesItsPositionOnClose) {
  // Positions are kept under the task's hash id, here "m1-1", not under the title's id "m1".
  DBServicePlayHistory::sharedInstance().insertPlayedPosition("m1-1", 600);
  auto manager = make(2);
  auto title = PlayerTest::title("m1", 1, "movie");
  ASSERT_TRUE(manager->startPlayMediaData(title, nullptr));
  EXPECT_EQ(window->rootViewController()->modalViewController().get(),
            static_cast<ViewController*>(manager->playerViewController.get()));
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(player().initialTime, 600);
  EXPECT_EQ(player().url(), "http://127.0.0.1:9/m1-1.m3u8");
  player().loaded(5400);
  // The position has to be in place before the exit, because closing reads it from the player.
  player().position = 1234.7;
  player().setPlaybackState(MoviePlaybackState::Playing);
  manager->exitPlay();
  EXPECT_EQ(caller->exits, std::vector<bool>{true});
  EXPECT_FALSE(caller->manager) << "the caller dropped it";
  EXPECT_FALSE(window->rootViewController()->modalViewController());
  auto& store = DBServicePlayHistory::sharedInstance();
  // 1234.7 comes back as 1234: the fraction is cut, not rounded up to 1235.
  EXPECT_EQ(store.queryPlayedPosition("m1-1"), 1234);
  // Besides the position under the task's id, the exit leaves a history entry under the title's
  // id.
  EXPECT_TRUE(store.isPlayHistroyExist("m1"));
}

TEST_F(PlayManagerTest, ASeriesStartsFromTheListsOwnRecordOnly) {
  auto title = PlayerTest::title("s1", 3, "tv");
  // The copy has the same hash id and address as the second episode, so only its identity differs.
  // Equal contents are not enough for a start.
  auto copy = std::make_shared<MediaPageTaskBaseInfoEntity>(*title->tasksInfo->taskAt(1));
  EXPECT_FALSE(make(3)->startPlayMediaData(title, copy));
  EXPECT_TRUE(make(3)->startPlayMediaData(title, title->tasksInfo->taskAt(1)));
  EXPECT_EQ(player().url(), "http://127.0.0.1:9/s1-2.m3u8");
}

TEST_F(PlayManagerTest, ThreeQuickNextPressesChangeOnceToThreeAhead) {
  auto title = PlayerTest::title("s1", 6, "tv");
  auto manager = std::static_pointer_cast<PlayTvManager>(make(3));
  ASSERT_TRUE(manager->startPlayMediaData(title, title->tasksInfo->taskAt(0)));
  ASSERT_EQ(players.size(), 1u);
  // The presses fall at 0, 0.05 and 0.10 s. At 0.15 s there is still only the first player; by
  // 0.25 s the change has been made once, from index 0 to 3, which is the episode numbered 4.
  for (int i = 0; i < 3; ++i) {
    manager->nextBtnPress();
    RunLoop::main().advance(0.05);
  }
  EXPECT_EQ(players.size(), 1u);
  RunLoop::main().advance(0.1);
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(manager->index, 3);
  EXPECT_EQ(player().url(), "http://127.0.0.1:9/s1-4.m3u8");
  EXPECT_TRUE(players[0]->asked("stop"));
}

TEST_F(PlayManagerTest, TheLastEpisodeHasNoNextAndItsEndClosesThePlayer) {
  auto title = PlayerTest::title("s1", 3, "tv");
  auto manager = make(3);
  // Index 1 of three has a neighbour on both sides, so both buttons start enabled.
  ASSERT_TRUE(manager->startPlayMediaData(title, title->tasksInfo->taskAt(1)));
  // The bar stays the same when the episode changes, so this pointer is used again after the third
  // episode has started.
  auto* bar = manager->delegatePlayer->getPlayerBarCtl();
  EXPECT_TRUE(bar->previousButton->isEnabled());
  EXPECT_TRUE(bar->nextButton->isEnabled());
  manager->playComplete();   // the second ends: the third follows
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(player().url(), "http://127.0.0.1:9/s1-3.m3u8");
  EXPECT_FALSE(bar->nextButton->isEnabled());
  // With no episode left, the end takes the same way out as a close: the caller hears it and no
  // third player is made.
  manager->playComplete();
  EXPECT_EQ(caller->exits, std::vector<bool>{true});
  EXPECT_EQ(players.size(), 2u);
}

TEST_F(PlayManagerTest, AStreamListPlaysOneOfItsAddressesAndStoresNothing) {
  auto manager = make(8);
  // A refused start does not use up the manager; the same one accepts the third call.
  EXPECT_FALSE(manager->startPlayWithMediaId("live1", "直播", {}));
  EXPECT_FALSE(manager->startPlayWithMediaId("live1", "直播", {""})) << "an empty address is none";
  ASSERT_TRUE(manager->startPlayWithMediaId("live1", "直播", {"http://127.0.0.1:9/live.m3u8"}));
  EXPECT_EQ(player().url(), "http://127.0.0.1:9/live.m3u8");
  // The recording player begins at -1, so 0 shows that a start position was really passed on.
  EXPECT_EQ(player().initialTime, 0);
  manager->exitPlay();
  EXPECT_EQ(caller->exits, std::vector<bool>{true});
  EXPECT_FALSE(DBServicePlayHistory::sharedInstance().isPlayHistroyExist("live1"));
}

TEST_F(PlayManagerTest, AnOrphanedHistoryRowDoesNotKeepTheNewEntryOut) {
  auto& store = DBServicePlayHistory::sharedInstance();
  store.insertPlayHistroy(std::string("m1-1"), std::string("2012-01-01 00:00:00"));   // no title row behind it
  auto manager = make(2);
  ASSERT_TRUE(manager->startPlayMediaData(PlayerTest::title("m1", 1, "movie"), nullptr));
  player().loaded(100);   // it shows
  manager->exitPlay();
  // The lookup goes by title id, so the row stored under "m1-1" alone would not satisfy it.
  auto entry = store.querryPlayHistoryRecordByMediaId(std::string("m1"));
  ASSERT_TRUE(entry);
}

}  // namespace
}  // namespace playertest
