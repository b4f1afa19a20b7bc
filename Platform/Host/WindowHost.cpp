#include "Platform/Host/WindowHost.h"

#include <SDL2/SDL.h>
#include <cairo.h>

#include <algorithm>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Host/DesktopNotice.h"
#include "Platform/Host/DisplayWatch.h"
#include "Platform/Host/ScriptRunner.h"
#include "Platform/UIKit/Pasteboard.h"
#include "Platform/UIKit/Window.h"

namespace kes {

namespace {
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kFrame = 1.0 / 60;
constexpr double kWheelStep = 40;   // points dragged per wheel notch
}  // namespace

WindowHost::~WindowHost() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (sdlWindow_) {
    SDL_DestroyWindow(sdlWindow_);
    SDL_Quit();
  }
}

bool WindowHost::open() {
  // Every frame is drawn by Cairo and only copied to the window: a GL context
  // (under a virtual display, a software GL with its compiler and threads)
  // would add some 90 MB and thirty threads for nothing. The environment's
  // SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still win.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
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
  renderer_ = SDL_CreateRenderer(sdlWindow_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(sdlWindow_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
  if (!renderer_ || !texture_) {
    Log::line(std::string("window host: cannot draw: ") + SDL_GetError());
    return false;
  }
  SDL_StartTextInput();
  app_.setLocalNotificationPresenter(DesktopNotice::show);
  return true;
}

int WindowHost::run(const std::string& scriptPath, const std::string& screenshotDir) {
  if (!sdlWindow_ && !open()) return 1;
  pump(0);
  int result = 0;
  if (!scriptPath.empty()) {
    ScriptRunner runner(*this, screenshotDir);
    result = runner.runFile(scriptPath);
    if (result != 0) return result;
  }
  while (!quit_) pump(kFrame);
  return result;
}

void WindowHost::pump(double maxWaitSeconds) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, static_cast<int>(maxWaitSeconds * 1000))) {
    handle(event);
    while (SDL_PollEvent(&event)) handle(event);
  }
  RunLoop::main().runOnce();
  applyIdleTimer();
  present();
}

void WindowHost::applyIdleTimer() {
  const int off = app_.isIdleTimerDisabled() ? 1 : 0;
  if (off == screenSaverOff_) return;
  screenSaverOff_ = off;
  if (off) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

Point WindowHost::toScreen(int x, int y) const {
  int w = kWidth, h = kHeight;
  SDL_GetWindowSize(sdlWindow_, &w, &h);
  return {x * double(kWidth) / std::max(1, w), y * double(kHeight) / std::max(1, h)};
}

void WindowHost::handle(const SDL_Event& e) {
  Window* w = window();
  switch (e.type) {
    case SDL_QUIT: quit(); break;
    case SDL_MOUSEBUTTONDOWN:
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
    case SDL_MOUSEWHEEL: {
      if (!w || mouseTouch_ >= 0) break;
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      const Point at = toScreen(mx, my);
      const Point to{at.x - e.wheel.x * kWheelStep, at.y + e.wheel.y * kWheelStep};
      const int id = w->touchDown(at);
      if (id >= 0) {
        w->touchMove(id, to);
        w->touchUp(id, to);
      }
      break;
    }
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
        case SDL_WINDOWEVENT_EXPOSED: shownGeneration_ = ~0ull; break;
        default: break;
      }
      break;
    default: break;
  }
}

void WindowHost::pasteFromClipboard() {
  if (!SDL_HasClipboardText()) return;
  char* text = SDL_GetClipboardText();
  if (!text) return;
  Pasteboard::generalPasteboard().setString(text);
  SDL_free(text);
  app_.sendPaste();
}

void WindowHost::present() {
  if (!renderer_ || !texture_) return;
  if (shownGeneration_ == View::displayGeneration() && !Animator::hasRunningAnimations()) return;
  shownGeneration_ = View::displayGeneration();
  Image picture = renderScreen();
  if (picture.pixelWidth() != kWidth || picture.pixelHeight() != kHeight) picture = picture.scaledToSize({kWidth, kHeight});
  cairo_surface_flush(picture.surface());
  SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(picture.surface()),
                    cairo_image_surface_get_stride(picture.surface()));
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  ++frames_;
}

void WindowHost::wait(double seconds) {
  const double end = RunLoop::main().now() + seconds;
  while (!quit_) {
    const double left = end - RunLoop::main().now();
    if (left <= 0) break;
    pump(std::min(left, kFrame));
  }
}

}  // namespace kes
