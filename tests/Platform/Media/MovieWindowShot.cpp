// Opens the window host with a program that plays the sample movie, as the
// windowed client does (the system's default audio output), waits until the
// movie plays, takes a picture of the live screen and quits. Exits 0 only
// when frames were shown and the picture holds the movie's two colours.
#include <cstdio>
#include <filesystem>

#include "MovieScreen.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Host/WindowHost.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);

  kes::RunLoop::main().bindToCurrentThread();
  kes::MoviePlayerController::setAudioOutput("");
  auto delegate = std::make_shared<kes::testing::MovieScreenDelegate>(kes::testing::MediaSamples::shared().mp4());
  kes::Application app(delegate);
  app.launch();
  kes::WindowHost host(app);
  if (!host.open()) return 3;
  // Generous: the machine may be busy. Nothing here measures time.
  const double limit = kes::RunLoop::main().now() + 90;
  while (!delegate->isShowingTheMovie() && kes::RunLoop::main().now() < limit) host.wait(0.05);
  host.wait(0.1);   // a frame drawn after the one that was rendered
  const std::string path = (dir / "movie-window.png").string();
  const bool saved = host.screenshot(path);
  const bool playing = delegate->isShowingTheMovie();
  if (delegate->player) delegate->player->stop();
  host.quit();
  const bool colours = kes::testing::MovieScreenDelegate::showsTheSample(kes::Image::imageWithContentsOfFile(path));
  std::printf("movie window: playing %d, frames %d, picture %s\n", playing, host.framesShown(),
              saved && colours ? "ok" : "wrong");
  return (playing && host.framesShown() > 0 && saved && colours) ? 0 : 1;
}
