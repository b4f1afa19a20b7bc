// Opens the window host with a trivial program, lets it show frames for a
// moment, takes a picture of the live screen and quits by script. Exits 0
// only when a frame was shown and the picture holds the program's button.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <SDL2/SDL.h>

#include "HostTestSupport.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Host/WindowHost.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  const auto script = dir / "quit.script";
  std::ofstream(script) << "wait 0.3\ntap 150 150\nscreenshot shown.png\nquit\n";

  kes::RunLoop::main().bindToCurrentThread();
  auto delegate = std::make_shared<kes::testing::TapCountingDelegate>();
  kes::Application app(delegate);
  app.launch();
  kes::WindowHost host(app);
  if (!host.open()) return 3;
  // The idle timer's flag reaches the desktop's screen saver.
  app.setIdleTimerDisabled(true);
  host.wait(0.05);
  const bool saverOff = !SDL_IsScreenSaverEnabled();
  app.setIdleTimerDisabled(false);
  host.wait(0.05);
  const bool saverBack = SDL_IsScreenSaverEnabled();
  const int result = host.run(script.string(), dir.string());
  const kes::Image shot = kes::Image::imageWithContentsOfFile((dir / "shown.png").string());
  const bool red = shot && shot.pixelAt(150, 150).red > 0.9 && shot.pixelAt(150, 150).green < 0.1;
  std::printf("window host: result %d, frames %d, taps %d, picture %s, screen saver %s\n", result, host.framesShown(),
              delegate->taps, red ? "ok" : "wrong", saverOff && saverBack ? "follows the idle timer" : "wrong");
  return (result == 0 && host.framesShown() > 0 && delegate->taps == 1 && red && saverOff && saverBack) ? 0 : 1;
}
