// The image cache on its own, and the loader against the fixture service.
#include "Platform/Net/ImageCache.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Crypto.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Net/ImageLoader.h"
#include "tests/Platform/Net/NetTestSupport.h"
#include "tests/support/FixtureService.h"

namespace {

using namespace kes;
using kes::test::waitFor;

TEST(ImageCache, MemoryIsBoundedAndDropsTheLeastRecentlyUsed) {
  kes::test::TemporaryHome home;
  // With a bound of 100 bytes, two pictures of 40 fit, and a third would make 120, so one of them
  // has to go.
  ImageCache cache(FileManager::join(home.dir(), "img"), 100);
  cache.store("a", std::string(40, 'a'), false);
  cache.store("b", std::string(40, 'b'), false);
  // Reading counts as use. Without this line "a" would be the oldest entry and would be dropped in
  // place of "b".
  ASSERT_TRUE(cache.memoryBytesForUrl("a"));   // a is now the most recent
  cache.store("c", std::string(40, 'c'), false);
  EXPECT_LE(cache.memoryBytesUsed(), 100u);
  EXPECT_TRUE(cache.memoryBytesForUrl("a"));
  EXPECT_FALSE(cache.memoryBytesForUrl("b"));
  EXPECT_TRUE(cache.memoryBytesForUrl("c"));
  // At 500 bytes this could not fit even in an empty cache, so making room for it would drop the
  // others for nothing.
  cache.store("huge", std::string(500, 'h'), false);
  EXPECT_TRUE(cache.memoryBytesForUrl("a")) << "a picture above the bound does not empty the cache";
  EXPECT_FALSE(cache.memoryBytesForUrl("huge"));
}

TEST(ImageCache, DiskKeepsOneFileNamedByTheAddressDigest) {
  kes::test::TemporaryHome home;
  std::string folder = FileManager::join(home.dir(), "img");
  // Slashes, a question mark and an ampersand in the address would be awkward in a file name; the
  // MD5 digest in hex avoids them.
  std::string url = "http://127.0.0.1/pic/p01.jpg?w=1&h=2";
  {
    // The inner scope ends this cache before the next one opens the same folder, so only what
    // reached the disk can carry over.
    ImageCache cache(folder, 1000);
    cache.store(url, "jpeg bytes");
    EXPECT_EQ(cache.diskPathForUrl(url), FileManager::join(folder, Crypto::md5Hex(url)));
  }
  ImageCache fresh(folder, 1000);   // a new process: memory is empty
  EXPECT_FALSE(fresh.memoryBytesForUrl(url));
  EXPECT_EQ(fresh.bytesForUrl(url), "jpeg bytes");
  EXPECT_TRUE(fresh.memoryBytesForUrl(url)) << "a disk hit is kept in memory";
  fresh.remove(url);
  // bytesForUrl falls back to the disk, so this shows that the file went as well as the copy in
  // memory.
  EXPECT_FALSE(fresh.bytesForUrl(url));
}

class ImageLoaderTest : public kes::test::FixtureServiceTest {
 protected:
  struct Outcome {
    int calls = 0;
    std::optional<std::string> bytes;
    HttpError error;
  };
  // The completion writes through a reference, so the Outcome must outlive the load or its
  // cancellation. The bytes pointer is null on failure, and the content is copied because the
  // pointer may not stay valid after the call.
  ImageLoader::Completion recordInto(Outcome& outcome) {
    return [&outcome](const std::string* bytes, const HttpError& error) {
      ++outcome.calls;
      if (bytes) outcome.bytes = *bytes;
      outcome.error = error;
    };
  }

  kes::test::TemporaryHome home;
  // Must stay below home: members are initialized in the order they are declared, and the folder
  // is taken from home. The memory bound is 1048576 bytes.
  ImageCache cache{FileManager::join(home.dir(), "Caches/ImageCache"), 1 << 20};
};

TEST_F(ImageLoaderTest, LoadsOnceFromTheNetworkThenFromTheCache) {
  std::string url = service->baseUrl() + "/pic/p01.jpg";
  Outcome first;
  // The returned loader is dropped at once, yet the load must still complete, so a caller need not
  // hold it unless it wants to cancel.
  ImageLoader::load(url, recordInto(first), cache);
  ASSERT_TRUE(waitFor([&] { return first.calls > 0; }));
  ASSERT_TRUE(first.bytes) << first.error.description;
  // The two bytes FF D8 open every JPEG file, so this tells a picture from an error page.
  EXPECT_EQ(first.bytes->substr(0, 2), "\xFF\xD8");
  EXPECT_TRUE(FileManager::exists(cache.diskPathForUrl(url)));

  Outcome second;
  auto loader = ImageLoader::load(url, recordInto(second), cache);
  EXPECT_EQ(second.calls, 0) << "a cache hit is still handed over on a later turn";
  ASSERT_TRUE(waitFor([&] { return second.calls > 0; }));
  EXPECT_TRUE(loader->fromCache());
  EXPECT_EQ(second.bytes, first.bytes);
  // The log holds the request of the first load only; the second added none.
  EXPECT_EQ(service->requests().size(), 1u);
}

TEST_F(ImageLoaderTest, MissingPictureFailsAndIsNotCached) {
  std::string url = service->baseUrl() + "/pic/none.jpg";
  Outcome outcome;
  ImageLoader::load(url, recordInto(outcome), cache);
  ASSERT_TRUE(waitFor([&] { return outcome.calls > 0; }));
  EXPECT_FALSE(outcome.bytes);
  EXPECT_TRUE(outcome.error);
  // This looks in memory and on disk, so the failed reply was kept in neither.
  EXPECT_FALSE(cache.bytesForUrl(url));
}

TEST_F(ImageLoaderTest, CancelledLoadReportsNothing) {
  // Makes the first address a cache hit. Its completion waits for a later turn of the loop, so it
  // too can still be cancelled.
  cache.store(service->baseUrl() + "/pic/p02.jpg", "cached");
  for (std::string path : {"/pic/p02.jpg", "/pic/p03.jpg"}) {   // a cache hit and a network load
    Outcome outcome;
    auto loader = ImageLoader::load(service->baseUrl() + path, recordInto(outcome), cache);
    loader->cancel();
    RunLoop::main().runFor(0.5);
    EXPECT_EQ(outcome.calls, 0) << path;
  }
}

// Pages with many cards or tiles of the same picture ask for it once.
TEST_F(ImageLoaderTest, LoadsOfOneAddressInFlightShareOneRequestEvenWhenTheFirstIsCancelled) {
  const std::string url = service->baseUrl() + "/pic/p04.jpg";
  Outcome first, second, third, other;
  auto leader = ImageLoader::load(url, recordInto(first), cache);
  ImageLoader::load(url, recordInto(second), cache);
  ImageLoader::load(url, recordInto(third), cache);
  ImageLoader::load(service->baseUrl() + "/pic/p05.jpg", recordInto(other), cache);
  // Cancels the load that started the request while the two that joined it still wait; they must
  // get the picture all the same.
  leader->cancel();
  ASSERT_TRUE(waitFor([&] { return second.calls > 0 && third.calls > 0 && other.calls > 0; }));
  EXPECT_EQ(first.calls, 0) << "cancelled";
  ASSERT_TRUE(second.bytes) << second.error.description;
  EXPECT_EQ(second.bytes, third.bytes);
  EXPECT_NE(second.bytes, other.bytes);
  RunLoop::main().runFor(0.2);
  // The extra turns of the loop would bring out a completion that is called twice.
  EXPECT_EQ(second.calls, 1);
  // One request for the three loads of p04 and one for p05.
  EXPECT_EQ(service->requests().size(), 2u) << service->requests().dump();

  // Failures reach every waiting load.
  Outcome missingA, missingB;
  ImageLoader::load(service->baseUrl() + "/pic/none.jpg", recordInto(missingA), cache);
  ImageLoader::load(service->baseUrl() + "/pic/none.jpg", recordInto(missingB), cache);
  ASSERT_TRUE(waitFor([&] { return missingA.calls > 0 && missingB.calls > 0; }));
  EXPECT_TRUE(missingA.error);
  EXPECT_TRUE(missingB.error);
  // The log was not reset, so the two failed loads added a single request to the earlier two.
  EXPECT_EQ(service->requests().size(), 3u);
}

// A cancelled first load that waits on for the others is let go once they
// are all cancelled too: its request ends and nothing of it is left.
TEST_F(ImageLoaderTest, TheSharedRequestGoesWhenEveryLoadOfItIsCancelled) {
  const std::string url = service->baseUrl() + "/pic/p06.jpg";
  Outcome first, second;
  auto leader = ImageLoader::load(url, recordInto(first), cache);
  auto follower = ImageLoader::load(url, recordInto(second), cache);
  // A weak pointer watches the loader without keeping it alive, so once the test drops its own
  // pointer only the sharing can hold it.
  std::weak_ptr<ImageLoader> leaderLeft = leader;
  leader->cancel();
  leader.reset();
  EXPECT_FALSE(leaderLeft.expired()) << "kept while a load still waits on its request";
  follower->cancel();
  follower.reset();
  // Checked before the loop turns, so the last cancel must let go of the leader itself and not
  // leave that to a later turn.
  EXPECT_TRUE(leaderLeft.expired());
  RunLoop::main().runFor(0.2);
  EXPECT_EQ(first.calls + second.calls, 0);
}

}  // namespace
