// Frames reach the view tree: a headless screenshot of a playing sample
// movie shows its two colours where the picture lies, and the window's grey
// around it. The PNG stays in the build folder for a person to look at.
// Frames are made at the size the view shows them, and drawn without a
// second scale.
#include <filesystem>

#include "MediaTestSupport.h"
#include "MovieScreen.h"
#include "Platform/Host/HeadlessHost.h"

namespace kes::testing {
namespace {

TEST_F(MediaTest, HeadlessScreenshotShowsThePlayingMoviesColours) {
  auto delegate = std::make_shared<MovieScreenDelegate>(MediaSamples::shared().mp4());
  Application app(delegate);
  app.launch();
  ASSERT_TRUE(delegate->player);
  HeadlessHost host(app);
  ASSERT_TRUE(waitFor([&] { return delegate->isShowingTheMovie(); }));

  const std::string path = std::string(KES_BINARY_DIR) + "/tests/Platform/Media/movie-headless.png";
  ASSERT_TRUE(host.screenshot(path));
  const Image shot = Image::imageWithContentsOfFile(path);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(MovieScreenDelegate::showsTheSample(shot));
  const Color outside = shot.pixelAt(int(kOutsidePoint.x), int(kOutsidePoint.y));
  EXPECT_NEAR(outside.red, 0.5, 0.02);
  EXPECT_NEAR(outside.blue, 0.5, 0.02);
  delegate->player->stop();
}

// The 160 x 120 sample fitted into the view's box: each frame is rendered at
// that size, also again for a new box while the movie is paused.
TEST_F(MediaTest, FramesAreRenderedAtTheSizeTheViewShowsThem) {
  auto delegate = std::make_shared<MovieScreenDelegate>(MediaSamples::shared().mp4());
  Application app(delegate);
  app.launch();
  ASSERT_TRUE(delegate->player);
  HeadlessHost host(app);
  const auto view = delegate->player->view();
  auto frameIs = [&](int width, int height) {
    return waitFor([&] { return view->frame().pixelWidth() == width && view->frame().pixelHeight() == height; });
  };
  EXPECT_TRUE(frameIs(800, 600)) << view->frame().pixelWidth() << " x " << view->frame().pixelHeight();
  EXPECT_EQ(view->frameRectForBounds(view->bounds()), Rect(0, 0, 800, 600));

  delegate->player->pause();
  ASSERT_TRUE(waitFor([&] { return delegate->player->playbackState() == MoviePlaybackState::Paused; }));
  view->setFrame({100, 100, 320, 200});
  EXPECT_TRUE(frameIs(267, 200)) << view->frame().pixelWidth() << " x " << view->frame().pixelHeight();
  // Placed on whole pixels in the middle, at its own size.
  EXPECT_EQ(view->frameRectForBounds(view->bounds()), Rect(27, 0, 267, 200));
  const std::string path = std::string(KES_BINARY_DIR) + "/tests/Platform/Media/movie-resized.png";
  ASSERT_TRUE(host.screenshot(path));
  const Image shot = Image::imageWithContentsOfFile(path);
  EXPECT_TRUE(MediaSamples::isLeftColour(shot.pixelAt(100 + 27 + 60, 200)));
  EXPECT_TRUE(MediaSamples::isRightColour(shot.pixelAt(100 + 27 + 200, 200)));
  delegate->player->stop();
}

TEST(MovieFrameRendererSize, FitsTheMovieIntoTheBoxOrKeepsItsOwnSize) {
  struct Case { long long videoWidth, videoHeight; int boxWidth, boxHeight; std::pair<int, int> want; };
  const Case cases[] = {
      {1280, 720, 1024, 768, {1024, 576}},   // the full-screen player
      {160, 120, 800, 600, {800, 600}},      // made larger to fill it
      {160, 120, 320, 200, {267, 200}},
      {1280, 720, 0, 0, {1280, 720}},        // no box: its own size
      {3840, 2160, 0, 0, {1920, 1080}},      // at most 1920 x 1080
      {0, 0, 1024, 768, {1024, 768}},        // size not known yet: the box
      {0, 0, 0, 0, {16, 16}},
      {100000, 1, 1024, 768, {1024, 1}},     // never a zero side
  };
  for (const auto& c : cases)
    EXPECT_EQ(MovieFrameRenderer::fittedSize(c.videoWidth, c.videoHeight, c.boxWidth, c.boxHeight), c.want)
        << c.videoWidth << "x" << c.videoHeight << " in " << c.boxWidth << "x" << c.boxHeight;
}

}  // namespace
}  // namespace kes::testing
