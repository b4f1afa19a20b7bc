// A one-screen program for the picture tests: a grey window with a movie
// player's view in kMovieFrame, playing the given address as soon as the
// program launches. Header only: the headless test and the window program
// under Xvfb share it.
#pragma once

#include "tests/support/MediaSamples.h"
#include "Platform/Media/MoviePlayerController.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"

namespace kes::testing {

inline constexpr Rect kMovieFrame{112, 84, 800, 600};   // 160 x 120 fits whole, five times over

// Points of the screen inside each half of the movie's picture, and one
// outside it.
inline constexpr Point kLeftHalfPoint{kMovieFrame.origin.x + 200, kMovieFrame.origin.y + 300};
inline constexpr Point kRightHalfPoint{kMovieFrame.origin.x + 600, kMovieFrame.origin.y + 300};
inline constexpr Point kOutsidePoint{40, 40};

class MovieScreenDelegate : public ApplicationDelegate {
 public:
  explicit MovieScreenDelegate(std::string url) : url_(std::move(url)) {}

  bool applicationDidFinishLaunchingWithOptions(Application&, const Json&) override {
    mainWindow = std::make_shared<Window>(Screen::mainScreen().bounds());
    auto root = std::make_shared<ViewController>();
    root->view()->setBackgroundColor(Color::colorWithWhite(0.5, 1));
    player = MoviePlayerController::create();
    if (player) {
      player->view()->setFrame(kMovieFrame);
      root->view()->addSubview(player->view());
      player->setContentURL(url_);
      player->play();
    }
    mainWindow->setRootViewController(root);
    mainWindow->makeKeyAndVisible();
    return true;
  }
  Window* window() const override { return mainWindow.get(); }

  // The movie has shown a frame and plays past its first half second.
  bool isShowingTheMovie() const {
    return player && !player->view()->frame().isNull() && player->playbackState() == MoviePlaybackState::Playing &&
           player->currentPlaybackTime() > 0.5;
  }
  static bool showsTheSample(const Image& shot) {
    return shot && MediaSamples::isLeftColour(shot.pixelAt(int(kLeftHalfPoint.x), int(kLeftHalfPoint.y))) &&
           MediaSamples::isRightColour(shot.pixelAt(int(kRightHalfPoint.x), int(kRightHalfPoint.y)));
  }

  std::shared_ptr<Window> mainWindow;
  std::shared_ptr<MoviePlayerController> player;

 private:
  std::string url_;
};

}  // namespace kes::testing
