// Frames reach the view tree: a headless screenshot of a playing sample
// movie shows its two colours where the picture lies, and the window's grey
// around it. The PNG stays in the build folder for a person to look at.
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

  const std::string path = std::string(KES_BINARY_DIR) + "/tests/Media/movie-headless.png";
  ASSERT_TRUE(host.screenshot(path));
  const Image shot = Image::imageWithContentsOfFile(path);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(MovieScreenDelegate::showsTheSample(shot));
  const Color outside = shot.pixelAt(int(kOutsidePoint.x), int(kOutsidePoint.y));
  EXPECT_NEAR(outside.red, 0.5, 0.02);
  EXPECT_NEAR(outside.blue, 0.5, 0.02);
  delegate->player->stop();
}

}  // namespace
}  // namespace kes::testing
