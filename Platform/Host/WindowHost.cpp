/*
 * Shows the program in an SDL window and feeds it the user's input. Everything turns on pump(): it
 * sleeps until an event, a timer or a frame is due, handles the waiting events, runs the run loop
 * once and draws if a view has changed. Both run() and wait() are loops over pump(), so the window
 * stays alive while a script plays. Frames are drawn into target_, which wraps the window's own
 * pixels where their layout allows and is otherwise a separate picture that SDL copies across.
 */
#include "Platform/Host/WindowHost.h"

#include <SDL2/SDL.h>
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Host/DesktopNotice.h"
#include "Platform/Host/DisplayWatch.h"
#include "Platform/Host/ScriptRunner.h"
#include "Platform/UIKit/Pasteboard.h"
#include "Platform/UIKit/Window.h"

namespace kes {

namespace {
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kDefaultRate = 60;
// A bound on one sleep, should a wake-up ever go missing.
constexpr double kLongestSleep = 1.0;
// A frame may come this much early: the timers that move things tick at the
// same rate as the display, a little off its beat.
constexpr auto kFrameSlack = std::chrono::milliseconds(2);

// The event the run loop's wake hook pushes; one at a time is enough.
std::atomic<Uint32> wakeEvent{0};
std::atomic<bool> wakePending{false};

void wakeWindow() {
  const Uint32 type = wakeEvent.load();
  // The exchange lets a burst of posted work push one event only, until pump() clears the flag.
  // Type 0 means that no event is registered, or that the host has gone.
  if (type == 0 || wakePending.exchange(true)) return;
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

bool tracingFrames() {
  static const bool on = std::getenv("KES_FRAME_TRACE") != nullptr;
  return on;
}

void traceFrame() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(stderr, "frame %.6f\n", double(now.tv_sec) + double(now.tv_nsec) / 1e9);
}
}  // namespace

WindowHost::~WindowHost() {
  if (!sdlWindow_) return;
  // The hook goes first, so that work posted later no longer pushes events into SDL. The target is
  // dropped before the window because it may wrap the window's pixels.
  RunLoop::main().setWakeHook(nullptr);
  wakeEvent = 0;
  target_ = Image();
  SDL_DestroyWindow(sdlWindow_);
  SDL_Quit();
}

bool WindowHost::open() {
  // Every frame is drawn by Cairo into the window's surface: a GL context
  // (under a virtual display, a software GL with its compiler and threads)
  // would add some 90 MB and thirty threads for nothing. The environment's
  // SDL_FRAMEBUFFER_ACCELERATION still wins.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    Log::line(std::string("window host: no display: ") + SDL_GetError());
    return false;
  }
  DisplayWatch::exitWhenTheDisplayGoes(SDL_GetCurrentVideoDriver());
  sdlWindow_ = SDL_CreateWindow("Kestrova Pad", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
  if (!sdlWindow_) {
    Log::line(std::string("window host: cannot open a window: ") + SDL_GetError());
    SDL_Quit();
    return false;
  }
  if (!SDL_GetWindowSurface(sdlWindow_)) {
    Log::line(std::string("window host: cannot draw: ") + SDL_GetError());
    // The window is kept at this point; the destructor closes it and shuts SDL down.
    return false;
  }
  SDL_DisplayMode mode{};
  double rate = kDefaultRate;
  // SDL reports 0 for an unknown rate; that and anything below 24 leave the default of 60, about
  // 16.7 ms a frame.
  if (SDL_GetWindowDisplayMode(sdlWindow_, &mode) == 0 && mode.refresh_rate >= 24) rate = mode.refresh_rate;
  frameInterval_ = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / rate));

  const Uint32 type = SDL_RegisterEvents(1);
  // When SDL has no event number left, no hook is set, and work posted during a sleep waits for
  // that sleep to end, at most kLongestSleep.
  if (type != Uint32(-1)) {
    wakeEvent = type;
    RunLoop::main().setWakeHook(wakeWindow);
  }
  SDL_StartTextInput();
  // Replaces the presenter that only records, which HostMain set before the launch.
  app_.setLocalNotificationPresenter(DesktopNotice::show);
  return true;
}

int WindowHost::run(const std::string& scriptPath, const std::string& screenshotDir) {
  if (!sdlWindow_ && !open()) return 1;
  // One turn without sleeping, so that work left by the launch can run before the script begins.
  pump(0);
  int result = 0;
  if (!scriptPath.empty()) {
    ScriptRunner runner(*this, screenshotDir);
    result = runner.runFile(scriptPath);
    // A failed script ends the run with its status. After a good one that did not quit, the window
    // stays open for the user.
    if (result != 0) return result;
  }
  while (!quit_) pump(kLongestSleep);
  return result;
}

bool WindowHost::needsFrame() const {
  return View::needsRedrawSince(shownGeneration_);
}

double WindowHost::secondsUntilNextFrame() const {
  // Negative once the frame is due; sleepBudget() turns that into no sleep at all.
  return std::chrono::duration<double>(nextFrameAt_ - kFrameSlack - Steady::now()).count();
}

double WindowHost::sleepBudget(double maxWaitSeconds) const {
  // The nearest need wins: with 1 s allowed, a timer in 0.3 s and a frame due in 0.01 s, the sleep
  // is 0.01 s. Posted work cuts it to 0.
  double budget = std::min(maxWaitSeconds, RunLoop::main().secondsUntilNextTimer());
  if (needsFrame()) budget = std::min(budget, secondsUntilNextFrame());
  if (RunLoop::main().hasPostedWork()) budget = 0;
  return std::clamp(budget, 0.0, kLongestSleep);
}

void WindowHost::pump(double maxWaitSeconds) {
  ++turns_;
  SDL_Event event;
  // Rounded up, because 0.4 ms cut down to 0 would make the loop spin until the timer is due.
  const int waitMs = static_cast<int>(std::ceil(sleepBudget(maxWaitSeconds) * 1000));
  const bool got = waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) != 0 : SDL_PollEvent(&event) != 0;
  if (got) {
    // The whole queue is emptied before the run loop turns, so one frame can show the effect of
    // all waiting input.
    handle(event);
    while (SDL_PollEvent(&event)) handle(event);
  }
  // Cleared before the turn: work posted from here on pushes a new wake-up.
  wakePending.exchange(false);
  // Runs after the events and before present(), so that changes made by input and timers can
  // appear in this turn's frame.
  RunLoop::main().runOnce();
  applyIdleTimer();
  present();
}

void WindowHost::applyIdleTimer() {
  const int off = app_.isIdleTimerDisabled() ? 1 : 0;
  // This is asked on each turn, so SDL is called only when the setting has changed.
  if (off == screenSaverOff_) return;
  screenSaverOff_ = off;
  if (off) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

Point WindowHost::toScreen(int x, int y) const {
  int w = kWidth, h = kHeight;
  SDL_GetWindowSize(sdlWindow_, &w, &h);
  // Scales window positions to the 1024 x 768 picture: in a window 512 wide, x 256 becomes 512.
  // The lower bound of 1 avoids dividing by zero.
  return {x * double(kWidth) / std::max(1, w), y * double(kHeight) / std::max(1, h)};
}

void WindowHost::handle(const SDL_Event& e) {
  Window* w = window();
  switch (e.type) {
    case SDL_QUIT: quit(); break;
    case SDL_MOUSEBUTTONDOWN:
      // A negative mouseTouch_ means that no finger is down. If the window refuses the touch it
      // stays negative, and the motion and release that follow are ignored.
      if (w && e.button.button == SDL_BUTTON_LEFT && mouseTouch_ < 0)
        mouseTouch_ = w->touchDown(toScreen(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (w && mouseTouch_ >= 0) w->touchMove(mouseTouch_, toScreen(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (w && e.button.button == SDL_BUTTON_LEFT && mouseTouch_ >= 0) {
        w->touchUp(mouseTouch_, toScreen(e.button.x, e.button.y));
        mouseTouch_ = -1;
      }
      break;
    case SDL_MOUSEWHEEL: wheel(e); break;
    case SDL_TEXTINPUT: app_.sendText(e.text.text); break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) app_.sendReturnKey();
      else if (e.key.keysym.sym == SDLK_BACKSPACE) app_.sendBackspace();
      else if (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) pasteFromClipboard();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: app_.resignActive(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: app_.becomeActive(); break;
        case SDL_WINDOWEVENT_MINIMIZED: app_.enterBackground(); break;
        case SDL_WINDOWEVENT_RESTORED: app_.enterForeground(); break;
        case SDL_WINDOWEVENT_EXPOSED:
        // Forgets which generation was shown so that the picture is drawn again: a resize makes
        // the old window surface invalid, and an uncovered window may have lost its content.
        case SDL_WINDOWEVENT_SIZE_CHANGED: shownGeneration_ = ~0ull; break;
        default: break;
      }
      break;
    default: break;   // the wake-up event only ends the wait
  }
}

// A trackpad sends parts of a notch: they add up until a whole one is there.
// A finger on the content (the left button held) keeps the wheel out.
void WindowHost::wheel(const SDL_Event& e) {
  if (mouseTouch_ >= 0) return;
  const double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
  wheelX_ += flip * e.wheel.preciseX;
  wheelY_ -= flip * e.wheel.preciseY;   // SDL counts away from the user as positive
  // Three events of 0.4 add up to 1.2, which sends one notch and keeps 0.2 for later. Truncating
  // toward zero treats both directions alike.
  const double notchesX = std::trunc(wheelX_), notchesY = std::trunc(wheelY_);
  if (notchesX == 0 && notchesY == 0) return;
  wheelX_ -= notchesX;
  wheelY_ -= notchesY;
#if SDL_VERSION_ATLEAST(2, 26, 0)
  // From this SDL version on, the event carries the pointer's position itself; before it, the
  // current position has to be asked for.
  const int x = e.wheel.mouseX, y = e.wheel.mouseY;
#else
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
#endif
  // Named with its class because the wheel() taking an event hides the inherited one, which finds
  // the scroll view and then settles.
  HostDriver::wheel(toScreen(x, y), notchesX, notchesY);
}

void WindowHost::pasteFromClipboard() {
  // Without text the pasteboard keeps what it had and nothing is pasted.
  if (!SDL_HasClipboardText()) return;
  char* text = SDL_GetClipboardText();
  if (!text) return;
  Pasteboard::generalPasteboard().setString(text);
  SDL_free(text);
  app_.sendPaste();
}

bool WindowHost::bindTarget(SDL_Surface* surface) {
  // Cairo's RGB24 holds a pixel as a 32-bit word with red above green above blue. Only a surface
  // with these masks and this exact size can be drawn into without a copy.
  const bool direct = surface->w == kWidth && surface->h == kHeight && surface->format->BytesPerPixel == 4 &&
                      surface->format->Rmask == 0x00FF0000 && surface->format->Gmask == 0x0000FF00 &&
                      surface->format->Bmask == 0x000000FF && SDL_BYTEORDER == SDL_LIL_ENDIAN;
  // SDL may hand out a new surface, after a resize for instance, so the wrapper is reused only
  // while the pixel address is the same.
  if (direct && targetIsWindow_ && boundPixels_ == surface->pixels) return true;
  targetIsWindow_ = false;
  boundPixels_ = nullptr;
  target_ = Image();
  if (direct) {
    cairo_surface_t* wrap = cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface->pixels),
                                                                CAIRO_FORMAT_RGB24, kWidth, kHeight, surface->pitch);
    if (cairo_surface_status(wrap) == CAIRO_STATUS_SUCCESS) {
      // The image takes the Cairo surface over; only one that failed is destroyed here.
      target_ = Image::adoptSurface(wrap);
      targetIsWindow_ = true;
      boundPixels_ = surface->pixels;
      return true;
    }
    cairo_surface_destroy(wrap);
  }
  target_ = Image::blank(kWidth, kHeight, Color::blackColor());
  return !target_.isNull();
}

void WindowHost::present() {
  if (!sdlWindow_ || !needsFrame()) return;
  const auto now = Steady::now();
  // Too early for the display: the change stays pending, and sleepBudget() makes the next sleep
  // end when the frame is due.
  if (now < nextFrameAt_ - kFrameSlack) return;
  SDL_Surface* surface = SDL_GetWindowSurface(sdlWindow_);
  if (!surface || !bindTarget(surface)) return;
  // Noted before drawing, so a change that a view marks while it is being drawn still asks for
  // another frame.
  shownGeneration_ = View::displayGeneration();
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  {
    // The inner block ends the canvas before the surface is unlocked and the pixels are passed on.
    Canvas canvas(target_);
    if (Window* w = window()) w->renderScreen(canvas);
    else canvas.clear(Color::blackColor());
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (!targetIsWindow_) {
    // Another size or pixel order: SDL converts and scales our picture.
    cairo_surface_t* pixels = target_.surface();
    // Borrows the Cairo pixels without copying them, so freeing it leaves target_ whole.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(pixels), kWidth, kHeight, 32, cairo_image_surface_get_stride(pixels),
        SDL_PIXELFORMAT_ARGB8888);
    if (picture) {
      SDL_BlitScaled(picture, nullptr, surface, nullptr);
      SDL_FreeSurface(picture);
    }
  }
  SDL_UpdateWindowSurface(sdlWindow_);
  // The next frame on the display's beat; after a pause, a beat from this one.
  nextFrameAt_ += frameInterval_;
  // At 60 frames a second, a frame due at 100 ms and drawn at 99 puts the next at 116.7, so the
  // early start does not shift the beat. Drawn at 500 ms, the next is due at 516.7 and missed
  // frames are not made up.
  if (nextFrameAt_ < now) nextFrameAt_ = now + frameInterval_;
  ++frames_;
  if (tracingFrames()) traceFrame();
}

void WindowHost::wait(double seconds) {
  const double end = RunLoop::main().now() + seconds;
  while (!quit_) {
    // Worked out anew each time, since an event can end a pump() long before its time is up. A
    // wait of 0 returns without a turn, and quitting ends the wait early.
    const double left = end - RunLoop::main().now();
    if (left <= 0) break;
    pump(left);
  }
}

}  // namespace kes
