// Our player in our window, as the client plays an episode: the movie's view
// fills the 1024 x 768 window and the stream plays for the given seconds on
// the real clock. Prints "frames S" (distinct frames that reached the screen)
// and "seconds S" (from the first frame to the end); the run script reads the
// process's processor time itself, as it does for the reference player.
//   PlaybackBench FILE SECONDS
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Host/WindowHost.h"
#include "Platform/Media/MoviePlayerController.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"

namespace {

class FullScreenMovie : public kes::ApplicationDelegate {
 public:
  explicit FullScreenMovie(std::string url) : url_(std::move(url)) {}
  bool applicationDidFinishLaunchingWithOptions(kes::Application&, const kes::Json&) override {
    window_ = std::make_shared<kes::Window>(kes::Screen::mainScreen().bounds());
    auto root = std::make_shared<kes::ViewController>();
    root->view()->setBackgroundColor(kes::Color::blackColor());
    player = kes::MoviePlayerController::create();
    if (player) {
      player->view()->setFrame(root->view()->bounds());
      root->view()->addSubview(player->view());
      player->setContentURL(url_);
      player->play();
    }
    window_->setRootViewController(root);
    window_->makeKeyAndVisible();
    return true;
  }
  kes::Window* window() const override { return window_.get(); }

  std::shared_ptr<kes::MoviePlayerController> player;

 private:
  std::string url_;
  std::shared_ptr<kes::Window> window_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FILE SECONDS\n", argv[0]);
    return 2;
  }
  const double seconds = std::atof(argv[2]);
  kes::RunLoop::main().bindToCurrentThread();
  auto delegate = std::make_shared<FullScreenMovie>(argv[1]);
  kes::Application app(delegate);
  app.launch();
  kes::WindowHost host(app);
  if (!host.open() || !delegate->player) return 3;
  auto& loop = kes::RunLoop::main();
  const auto view = delegate->player->view();
  const double limit = loop.now() + 30;
  while (view->frame().isNull() && loop.now() < limit) host.wait(0.01);
  if (view->frame().isNull()) return 1;
  const double start = loop.now();
  const void* shown = view->frame().surface();
  int frames = 1;
  while (loop.now() - start < seconds && delegate->player->playbackState() == kes::MoviePlaybackState::Playing) {
    host.wait(0.01);
    if (view->frame().surface() != shown) {
      shown = view->frame().surface();
      ++frames;
    }
  }
  const double played = loop.now() - start;
  delegate->player->stop();
  host.quit();
  std::printf("frames %d\nseconds %.3f\n", frames, played);
  return 0;
}
