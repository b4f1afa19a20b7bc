// Shows the key window in a 1024 x 768 SDL2 window on the real clock. The
// mouse is a single finger, the wheel a short drag (scrolling), typed text,
// return and backspace go to the first responder; losing the focus resigns
// active, minimising sends the application to the background and restoring
// brings it back. The screen is redrawn when something changed or an
// animation runs. While the application's idle timer is disabled the
// desktop's screen saver is kept off. A script, when given, runs against the
// live window.
// Borrows the Application; main thread only.
#pragma once

#include <string>

#include "Platform/Host/HostDriver.h"
#include "Platform/UIKit/Application.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace kes {

class WindowHost : public HostDriver {
 public:
  explicit WindowHost(Application& application) : HostDriver(application) {}
  ~WindowHost() override;

  // Opens the SDL window; false (with a log line) when there is no display.
  bool open();
  // Runs the script (if any) and then the interactive loop until quit.
  // Returns the script's result, or 0.
  int run(const std::string& scriptPath = {}, const std::string& screenshotDir = {});
  int framesShown() const { return frames_; }

  void wait(double seconds) override;

 private:
  void settle() override { pump(0); }
  void pump(double maxWaitSeconds);   // one turn: events, run loop, frame
  void handle(const SDL_Event& event);
  void present();
  void applyIdleTimer();
  // Ctrl+V: the desktop's clipboard text goes to the general pasteboard and is pasted.
  void pasteFromClipboard();
  Point toScreen(int x, int y) const;

  SDL_Window* sdlWindow_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int mouseTouch_ = -1;
  unsigned long long shownGeneration_ = ~0ull;
  int frames_ = 0;
  int screenSaverOff_ = -1;   // as last applied; -1 before the first turn
};

}  // namespace kes
