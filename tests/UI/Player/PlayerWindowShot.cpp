// The full-screen player in the window host under a virtual X server: a
// stream-list manager plays the sample movie, and the picture of the live
// screen shows the movie's two colours with the title and control bars over
// it. Exits 0 only when frames were shown and the picture holds all that.
#include <cstdio>
#include <filesystem>

#include "Classes/UI/Player/MoviePlayerView.h"
#include "Classes/UI/Player/PlayManagerFactory.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Host/WindowHost.h"
#include "Platform/Media/MoviePlayerController.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/MediaSamples.h"
#include "tests/support/NetworkState.h"
#include "tests/support/TemporaryHome.h"

namespace {

struct Program : kes::ApplicationDelegate {
  std::shared_ptr<kes::Window> mainWindow;
  bool applicationDidFinishLaunchingWithOptions(kes::Application&, const kes::Json&) override {
    mainWindow = std::make_shared<kes::Window>(kes::Screen::mainScreen().bounds());
    mainWindow->setRootViewController(std::make_shared<kes::ViewController>());
    mainWindow->makeKeyAndVisible();
    return true;
  }
  kes::Window* window() const override { return mainWindow.get(); }
};

// The control bar's dark veil over the red half of the movie.
bool veiled(const kes::Color& c) { return c.red > 0.1 && c.red < 0.5 && c.green < 0.15 && c.blue < 0.15; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  kes::test::TemporaryHome home;
  // The player checks the network now and then; without a probe that answers,
  // a busy machine can see "no network" before the first frames and stop.
  kes::test::setNetworkReachable(true);

  kes::RunLoop::main().bindToCurrentThread();
  kes::MoviePlayerController::setAudioOutput("");
  auto program = std::make_shared<Program>();
  kes::Application app(program);
  app.launch();
  kes::WindowHost host(app);
  if (!host.open()) return 3;

  auto manager = PlayManagerFactory::shareInstance().createManagerByMovieSrcType(8);
  if (!manager || !manager->startPlayWithMediaId("sample", "样片", {kes::testing::MediaSamples::shared().mp4()}))
    return 4;
  MoviePlayerView& view = *manager->playerView();
  auto showing = [&] {
    auto* movie = dynamic_cast<kes::MoviePlayerController*>(view.moviePlayer.get());
    return movie && view.uiPlayState == PlayerBarPlaying && !movie->view()->frame().isNull() &&
           movie->currentPlaybackTime() > 0.5;
  };
  // Generous: the machine may be busy. Nothing here measures time.
  const double limit = kes::RunLoop::main().now() + 90;
  while (!showing() && kes::RunLoop::main().now() < limit) host.wait(0.05);
  host.wait(0.1);
  const std::string path = (dir / "player-window.png").string();
  const bool saved = host.screenshot(path);
  const bool playing = showing();
  manager->exitPlay();
  host.quit();

  const kes::Image shot = kes::Image::imageWithContentsOfFile(path);
  const bool movie = shot && kes::testing::MediaSamples::isLeftColour(shot.pixelAt(256, 300)) &&
                     kes::testing::MediaSamples::isRightColour(shot.pixelAt(768, 300));
  const bool bars = shot && veiled(shot.pixelAt(300, 730)) && !view.playerBarCtl->view()->isHidden() &&
                    !view.navigationBar->isHidden();
  std::printf("player window: playing %d, frames %d, movie %d, bars %d\n", playing, host.framesShown(), movie, bars);
  return (playing && saved && host.framesShown() > 0 && movie && bars) ? 0 : 1;
}
