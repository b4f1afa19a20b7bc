// Shows the key window in a 1024 x 768 SDL2 window on the real clock. The
// mouse is a single finger; a wheel notch scrolls the scroll view under the
// pointer (never a touch); typed text, return and backspace go to the first
// responder; losing the focus resigns active, minimising sends the
// application to the background and restoring brings it back. While the
// application's idle timer is disabled the desktop's screen saver is kept
// off. A script, when given, runs against the live window.
//
// Drawing is on demand. While something changes (an animation, a movie, a
// scroll, a view marked for display) a frame is drawn and presented at the
// display's rate, and the loop waits for input only until the next frame is
// due. When nothing changes the host sleeps in the window's event queue
// until input arrives, the run loop's next timer is due or another thread
// posts work (the run loop's wake hook pushes an event). Frames are drawn
// by Cairo straight into the window's own surface.
//
// With KES_FRAME_TRACE set in the environment every presented frame writes
// "frame MONOTONIC_SECONDS" to standard error (for the benchmarks).
// Borrows the Application; main thread only.
#pragma once

#include <chrono>
#include <string>

#include "Platform/Graphics/Image.h"
#include "Platform/Host/HostDriver.h"
#include "Platform/UIKit/Application.h"

struct SDL_Window;
struct SDL_Surface;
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
  // Turns of the loop so far: an idle window turns only when woken.
  int turns() const { return turns_; }

  void wait(double seconds) override;

 private:
  using Steady = std::chrono::steady_clock;

  void settle() override { pump(0); }
  // One turn: waits at most maxWaitSeconds (less when a frame or a timer is
  // due sooner) for input, handles it, runs the run loop once, presents.
  void pump(double maxWaitSeconds);
  double sleepBudget(double maxWaitSeconds) const;
  bool needsFrame() const;
  double secondsUntilNextFrame() const;
  void handle(const SDL_Event& event);
  void wheel(const SDL_Event& event);
  void present();
  // The picture Cairo draws into: the window's surface itself when it is
  // 1024 x 768 in Cairo's pixel order, else a picture of our own.
  bool bindTarget(SDL_Surface* surface);
  void applyIdleTimer();
  // Ctrl+V: the desktop's clipboard text goes to the general pasteboard and is pasted.
  void pasteFromClipboard();
  Point toScreen(int x, int y) const;

  SDL_Window* sdlWindow_ = nullptr;
  Image target_;                    // where frames are drawn
  bool targetIsWindow_ = false;     // target_ wraps the window surface's pixels
  void* boundPixels_ = nullptr;     // the window surface pixels target_ wraps
  int mouseTouch_ = -1;
  double wheelX_ = 0, wheelY_ = 0;  // wheel travel not yet a whole notch
  unsigned long long shownGeneration_ = ~0ull;
  Steady::duration frameInterval_ = std::chrono::microseconds(16667);
  Steady::time_point nextFrameAt_{};
  int frames_ = 0;
  int turns_ = 0;
  int screenSaverOff_ = -1;   // as last applied; -1 before the first turn
};

}  // namespace kes
