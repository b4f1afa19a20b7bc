// The remote image view: placeholder, arrival from network and cache, the
// 1024 -> 512 redraw, failure and cancellation.
#include "Platform/Net/RemoteImageView.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Net/ImageCache.h"
#include "tests/Platform/Net/NetTestSupport.h"
#include "tests/support/FixtureService.h"

namespace {

using namespace kes;
using kes::test::waitFor;

// Two counters instead of a flag, so a test can tell one report from two and check that the other
// kind never came.
struct ViewListener : RemoteImageViewDelegate {
  int loaded = 0;
  int failed = 0;
  void imageViewLoadedImage(RemoteImageView&) override { ++loaded; }
  void imageViewFailedToLoadImage(RemoteImageView&, const HttpError&) override { ++failed; }
};

class RemoteImageViewTest : public kes::test::FixtureServiceTest {
 protected:
  void SetUp() override {
    FixtureServiceTest::SetUp();
    view->setImageCache(cache);
    view->delegate = listener;
  }
  // Waits for the first report of either kind, then runs the loop 0.1 s more so that an unwanted
  // second report is counted before the caller asserts exactly one. The counters are not cleared
  // here: a caller that loads again must zero them first, or the wait ends at once on the old
  // report.
  bool waitForReport() {
    bool done = waitFor([&] { return listener->loaded + listener->failed > 0; });
    RunLoop::main().runFor(0.1);
    return done;
  }

  kes::test::TemporaryHome home;
  // Must stay below `home`: members are built in declaration order and the cache folder lies under
  // home.dir(). The limit 8 << 20 is 8 MiB.
  ImageCache cache{FileManager::join(home.dir(), "Caches/ImageCache"), 8 << 20};
  // Solid red, so a single pixel of a snapshot tells whether the placeholder is drawn.
  Image placeholder = Image::blank(20, 10, Color(1, 0, 0, 1));
  std::shared_ptr<RemoteImageView> view = std::make_shared<RemoteImageView>(Rect(0, 0, 20, 10), placeholder);
  std::shared_ptr<ViewListener> listener = std::make_shared<ViewListener>();
};

TEST(RemoteImageViewFit, OnlyPicturesAbove1024AreRedrawnToFit512) {
  struct Case {
    int width, height;
    Size want;
  };
  // Both sides of the limit are covered: 1024 keeps its size, 1025 is redrawn. The longer side
  // decides: 1000 x 1536 scales by 512 / 1536 = 1/3, giving about 333 x 512. The tolerance of 1.0
  // below allows for rounding to whole pixels.
  const Case cases[] = {
      {1024, 1024, {1024, 1024}}, {800, 600, {800, 600}}, {2048, 1024, {512, 256}},
      {1000, 1536, {1000.0 / 3, 512}}, {1025, 1025, {512, 512}},
  };
  for (const auto& c : cases) {
    Size got = RemoteImageView::fittedForDisplay(Image::blank(c.width, c.height)).size();
    EXPECT_NEAR(got.width, c.want.width, 1.0) << c.width << "x" << c.height;
    EXPECT_NEAR(got.height, c.want.height, 1.0) << c.width << "x" << c.height;
  }
}

TEST_F(RemoteImageViewTest, ShowsThePlaceholderUntilThePictureArrives) {
  view->setImageURL(service->baseUrl() + "/pic/p01.jpg");
  // The placeholder is drawn but is not the view's image, so image() stays null until a picture
  // has arrived.
  EXPECT_TRUE(view->image().isNull());
  EXPECT_EQ(view->snapshotImage().pixelAt(5, 5), Color(1, 0, 0, 1));
  ASSERT_TRUE(waitForReport());
  EXPECT_EQ(listener->loaded, 1);
  EXPECT_FALSE(view->image().isNull());
  EXPECT_FALSE(view->isLoading());

  // A second view of the same address is served by the cache and still told.
  auto again = std::make_shared<RemoteImageView>(Rect(0, 0, 20, 10), placeholder);
  again->setImageCache(cache);
  again->delegate = listener;
  again->setImageURL(service->baseUrl() + "/pic/p01.jpg");
  // The listener is shared by both views and is not cleared, so the second view's report brings
  // the count to 2.
  ASSERT_TRUE(waitFor([&] { return listener->loaded == 2; }));
  EXPECT_EQ(service->requests().size(), 1u);
}

TEST_F(RemoteImageViewTest, LargePictureIsShownAtMost512) {
  std::string url = service->baseUrl() + "/pic/huge.png";
  // Seeding the cache under the address brings the picture in without a fixture file of that size.
  // 2000 x 1000 scales by 512 / 2000 = 0.256, which gives 512 x 256.
  cache.store(url, Image::blank(2000, 1000, Color(0, 0, 1, 1)).pngData());
  view->setImageURL(url);
  ASSERT_TRUE(waitForReport());
  EXPECT_EQ(listener->loaded, 1);
  EXPECT_EQ(view->image().size(), Size(512, 256));
}

TEST_F(RemoteImageViewTest, FailuresAreReportedAndBadBytesLeaveTheCache) {
  std::string notAPicture = service->baseUrl() + "/pic/broken.jpg";
  // This address fails on its bytes, found in the cache, while none.jpg has no entry stored
  // beforehand. Both ways must end in the same single failure report.
  cache.store(notAPicture, "<html>not a picture");
  for (std::string url : {service->baseUrl() + "/pic/none.jpg", notAPicture}) {
    // waitForReport() would return at once on the first address's failure if this were not
    // cleared.
    listener->failed = 0;
    view->setImageURL(url);
    ASSERT_TRUE(waitForReport()) << url;
    EXPECT_EQ(listener->failed, 1) << url;
    EXPECT_EQ(listener->loaded, 0) << url;
    EXPECT_TRUE(view->image().isNull()) << url;
  }
  // Were the entry kept, the next load of this address would meet the same undecodable bytes
  // again.
  EXPECT_FALSE(cache.bytesForUrl(notAPicture));
}

TEST_F(RemoteImageViewTest, CancelledOrDestroyedViewHearsNothing) {
  view->setImageURL(service->baseUrl() + "/pic/p02.jpg");
  // Cancelled before the loop gets a turn, so no report can have come in between.
  view->cancelImageLoad();
  auto doomed = std::make_shared<RemoteImageView>(Rect(0, 0, 20, 10), placeholder);
  doomed->setImageCache(cache);
  doomed->delegate = listener;
  doomed->setImageURL(service->baseUrl() + "/pic/p03.jpg");
  // Drops the test's only reference while the load is pending. The listener lives on, so a late
  // callback would show in its counts.
  doomed.reset();
  // Silence cannot be waited for, so the loop simply runs for a fixed time in which a stray report
  // could arrive.
  RunLoop::main().runFor(0.8);
  EXPECT_EQ(listener->loaded + listener->failed, 0);
  EXPECT_TRUE(view->image().isNull());
}

TEST_F(RemoteImageViewTest, OnlyWebAddressesAreLoadedAndTheViewTakesNoTouches) {
  EXPECT_FALSE(view->isUserInteractionEnabled());
  // If the cache were consulted for this address, these bytes would lead to a failure report; the
  // zero count below shows the address is refused before that.
  cache.store("file:///etc/passwd", "not for pictures");
  // The last one is a bare path without a scheme, which is refused like the foreign schemes.
  for (std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/p.jpg", "data:image/png;base64,AA", "/pic/p01.jpg"}) {
    view->setImageURL(url);
    EXPECT_FALSE(view->isLoading()) << url;
  }
  RunLoop::main().runFor(0.3);
  EXPECT_EQ(listener->loaded + listener->failed, 0);
  EXPECT_TRUE(view->image().isNull());
}

}  // namespace
