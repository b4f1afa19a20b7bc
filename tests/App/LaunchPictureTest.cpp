// What the screen shows after launch, from headless pictures: the launch
// picture at once, the main screen (title bar on grey) once the 0.5 s fade
// has finished, and a picture whose fade was interrupted stays. The PNGs are
// written beside the test binary for a person to open.
#include <string>

#include "Classes/UI/MainView/SelectivePageUIInfoConfig.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Host/HeadlessHost.h"
#include "tests/support/AppTestSupport.h"

namespace {

using apptest::AppTest;
using kes::Color;
using kes::Image;

const std::string kPictures = std::string(KES_BINARY_DIR) + "/tests/App/pictures";

bool sameColor(Color a, Color b, double tolerance = 2.0 / 255) {
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

class LaunchPicture : public AppTest {
 protected:
  Image picture(const std::string& name) {
    kes::HeadlessHost host(*app);
    Image shot = host.renderScreen();
    kes::FileManager::createDirectories(kPictures);
    shot.writePng(kPictures + "/" + name);
    return shot;
  }
};

TEST_F(LaunchPicture, ShowsAtOnceAndGivesWayToTheMainScreenAfterTheFade) {
  launch();
  const Image artwork = Image::imageNamed("Default-Landscape.png");
  ASSERT_FALSE(artwork.isNull());
  ASSERT_EQ(artwork.pixelWidth(), 1024);
  ASSERT_EQ(artwork.pixelHeight(), 768);

  const Image atLaunch = picture("launch-0.0.png");
  for (auto [x, y] : {std::pair{10, 10}, {512, 300}, {512, 436}, {1000, 700}})
    EXPECT_TRUE(sameColor(atLaunch.pixelAt(x, y), artwork.pixelAt(x, y))) << x << "," << y;

  kes::RunLoop::main().advance(0.6);
  EXPECT_FALSE(delegate->bootingImageView) << "removed and released when the fade finished";
  const Image mainScreen = picture("main-0.6.png");
  const Color grey = SelectivePageUIInfoConfig::getBackgroundColor();
  // The page's margins and the gaps between its cards.
  for (auto [x, y] : {std::pair{10, 100}, {346, 400}, {1014, 400}})
    EXPECT_TRUE(sameColor(mainScreen.pixelAt(x, y), grey)) << x << "," << y;
  // The title bar shows "nb_bg100" stretched across the top 49 points.
  const Image bar = Image::imageNamed("nb_bg100");
  for (int y : {2, 24, 47})
    EXPECT_TRUE(sameColor(mainScreen.pixelAt(512, y), bar.pixelAt(bar.pixelWidth() / 2, y))) << "y " << y;
}

TEST_F(LaunchPicture, AnInterruptedFadeLeavesThePicture) {
  launch();
  auto picture = delegate->bootingImageView;
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->frame(), kes::Rect(0, 0, 1024, 768));
  kes::RunLoop::main().advance(0.2);
  kes::View::animate(0.1, [&] { picture->setAlpha(0.5); });
  kes::RunLoop::main().advance(1.0);
  EXPECT_EQ(delegate->bootingImageView, picture);
  EXPECT_TRUE(picture->superview());
}

TEST_F(LaunchPicture, TheMainScreenIsBuiltBeforeItIsPushed) {
  auto screen = std::make_shared<ViewController>();
  screen->init();
  ASSERT_TRUE(screen->isViewLoaded());
  EXPECT_EQ(screen->view()->frame(), kes::Rect(0, 0, 1024, 768));
  ASSERT_TRUE(screen->titleView);
  EXPECT_EQ(screen->titleView->frame(), SelectivePageUIInfoConfig::getTitleViewRect());
  EXPECT_FALSE(screen->isCurChannelIsSelectiveChannel());
  EXPECT_FALSE(screen->getCurrentSelectiveChannelData());
}

}  // namespace
