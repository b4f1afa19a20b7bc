// The play-manager factory and what its managers record of each start: one
// current manager, an exit told to its owner, the source-type table.
#include <gtest/gtest.h>

#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/Player/PlayManagerFactory.h"

namespace {

// These tests drive the shared factory and read a static call list, so the tests that look at the
// list clear it first. Owner keeps a strong reference to its manager and gives it up inside the
// exit callback, so the factory has to cope with a manager whose owner lets go halfway through the
// exit. film builds a title with one task, whose two addresses each test chooses. The source-type
// test stands apart: it checks a plain lookup and needs no manager.
struct Owner : MoviePlayerDelegate {
  std::shared_ptr<PlayManagerBase> manager;
  int exits = 0;
  bool played = false;
  void didMoviePlayerExist(PlayManagerBase& exited, bool mediaPlayed) override {
    ++exits;
    played = mediaPlayed;
    if (manager.get() == &exited) manager.reset();   // drops the last reference while being told
  }
};

// Either address may be left empty, so a test can see which one a start picks. The single task
// gets the hash id h1, the value that later shows up in the recorded call.
std::shared_ptr<MediaPageEntity> film(const std::string& purl, const std::string& mpurl) {
  auto media = std::make_shared<MediaPageEntity>();
  media->mediaid = "10001";
  media->name = "赤焰行动";
  media->setPinfos({{"hashid", "h1"}, {"taskname", "1"}, {"purl", purl}, {"mpurl", mpurl}});
  return media;
}

TEST(PlayManagerFactory, ANewManagerExitsTheCurrentOneAndItsOwnerHearsIt) {
  PlayManagerBase::clearRecordedCalls();
  auto& factory = PlayManagerFactory::shareInstance();
  auto owner = std::make_shared<Owner>();
  // No local copy is kept: the owner's field holds the test's only reference, which is why the
  // callback can empty it.
  owner->manager = factory.createManagerByMovieSrcType(2);
  ASSERT_TRUE(owner->manager);
  owner->manager->setMoviePlayerDelegate(owner);
  EXPECT_TRUE(owner->manager->startPlayMediaData(film("http://h/a.m3u8", ""), nullptr));
  EXPECT_EQ(currentPlayManager(), owner->manager);

  auto next = factory.createManagerByMovieSrcType(3);
  EXPECT_EQ(owner->exits, 1);
  EXPECT_TRUE(owner->played);
  EXPECT_FALSE(owner->manager) << "the owner dropped it inside the call";
  EXPECT_EQ(currentPlayManager(), next);
  EXPECT_EQ(next->movieSrcType, 3);

  // An unknown type yields null, but the request still exits the current manager first. That is
  // where the second exitPlay in the list comes from.
  EXPECT_FALSE(factory.createManagerByMovieSrcType(9));
  EXPECT_FALSE(factory.createManagerByMovieSrcType(0));
  next.reset();
  EXPECT_FALSE(currentPlayManager()) << "the factory does not own its managers";

  const auto& calls = PlayManagerBase::recordedCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].operation, "startPlayMediaData");
  EXPECT_EQ(calls[0].urls, std::vector<std::string>{"http://h/a.m3u8"});
  EXPECT_EQ(calls[1].operation, "exitPlay");
  EXPECT_EQ(calls[2].operation, "exitPlay");
}

TEST(PlayManagerFactory, RecordsTheAddressOfTheTaskAskedFor) {
  PlayManagerBase::clearRecordedCalls();
  auto manager = PlayManagerFactory::shareInstance().createManagerByMovieSrcType(3);
  auto media = film("", "http://h/mobile.m3u8");
  EXPECT_FALSE(manager->startPlayMediaData(nullptr, nullptr));
  auto episode = std::make_shared<MediaPageTaskBaseInfoEntity>();
  episode->hashid = "e7";
  episode->purl = "http://h/e7.m3u8";
  // The hand-made episode has an address of its own, yet it is not in the title's list, so the
  // start is refused.
  EXPECT_FALSE(manager->startPlayMediaData(media, episode)) << "a series plays only a task of its own list";
  EXPECT_TRUE(manager->startPlayMediaData(media, media->tasksInfo->taskAt(0)));
  EXPECT_FALSE(manager->startPlayWithMediaId("m", "n", {"http://h/live"})) << "a series takes no address list";
  const auto& calls = PlayManagerBase::recordedCalls();
  // Only the accepted start is recorded; the three refused ones leave no entry.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].taskHashId, "h1");
  EXPECT_EQ(calls[0].urls, std::vector<std::string>{"http://h/mobile.m3u8"}) << "mpurl when there is no purl";
  manager->exitPlay();
}

TEST(PlayManagerFactory, SourceTypeOfEachChannelKey) {
  // The match is exact and case-sensitive: "movie" gives 2 but "Movie" gives 0. Zero also answers
  // an empty or unlisted key, and the factory makes no manager for it.
  const std::pair<const char*, int> cases[] = {{"movie", 2},          {"tv", 3},    {"variety", 4}, {"cartoon", 5},
                                               {"entertainments", 6}, {"sport", 7}, {"Movie", 0},   {"", 0},
                                               {"selective", 0}};
  for (const auto& [key, code] : cases) EXPECT_EQ(movieSrcTypeForMediaType(key), code) << key;
}

}  // namespace
