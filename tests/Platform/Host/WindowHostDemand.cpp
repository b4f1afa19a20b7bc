// The window host under a virtual X server draws on demand: idle, it sleeps
// (no frames, hardly a turn) until a timer is due or another thread posts
// work; while an animation runs it presents frames without any input; a
// wheel notch over a list or a pager scrolls it and taps nothing.
// Exits 0 when all of it holds, printing what it saw.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "HostTestSupport.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Host/WindowHost.h"
#include "Platform/UIKit/ScrollView.h"

namespace {

using Steady = std::chrono::steady_clock;

double secondsSince(Steady::time_point t) { return std::chrono::duration<double>(Steady::now() - t).count(); }

void pushWheel(SDL_Window* window, int x, int y, int notchesDown) {
  SDL_WarpMouseInWindow(window, x, y);
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = SDL_GetWindowID(window);
  e.wheel.y = -notchesDown;
  e.wheel.preciseY = float(-notchesDown);
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  e.wheel.mouseX = x;
  e.wheel.mouseY = y;
  SDL_PushEvent(&e);
}

}  // namespace

int main() {
  kes::RunLoop::main().bindToCurrentThread();
  auto delegate = std::make_shared<kes::testing::TapCountingDelegate>();
  kes::Application app(delegate);
  app.launch();
  kes::View& root = *delegate->mainWindow->rootViewController()->view();
  int cardTaps = 0;
  auto list = std::make_shared<kes::ScrollView>(kes::Rect(400, 100, 300, 300));
  list->setContentSize(kes::Size(300, 1200));
  auto card = std::make_shared<kes::Control>(kes::Rect(0, 0, 300, 1200));
  card->setBackgroundColor(kes::Color::blueColor());
  card->addTarget(kes::ControlEventTouchUpInside, [&](kes::Control&) { ++cardTaps; });
  list->addSubview(card);
  auto pager = std::make_shared<kes::ScrollView>(kes::Rect(100, 450, 400, 200));
  pager->setContentSize(kes::Size(1600, 200));
  pager->setPagingEnabled(true);
  root.addSubview(list);
  root.addSubview(pager);

  kes::WindowHost host(app);
  if (!host.open()) return 3;
  host.wait(0.5);   // the first frames, the window's own events

  // Idle: nothing to draw, nothing to wake for.
  int frames = host.framesShown(), turns = host.turns();
  host.wait(1.5);
  const int idleFrames = host.framesShown() - frames, idleTurns = host.turns() - turns;

  // A timer wakes it when due.
  bool fired = false;
  kes::RunLoop::main().schedule(0.3, false, [&] { fired = true; });
  turns = host.turns();
  host.wait(0.6);
  const int timerTurns = host.turns() - turns;

  // An animation is presented frame after frame with no input at all.
  frames = host.framesShown();
  kes::View::animate(0.5, [&] { card->setAlpha(0.5); });
  host.wait(0.6);
  const int animationFrames = host.framesShown() - frames;

  // The wheel: a notch down over the list, one over the pager.
  SDL_Window* window = SDL_GetWindowFromID(1);
  if (!window) return 4;
  pushWheel(window, 550, 250, 1);
  host.wait(0.5);
  pushWheel(window, 300, 550, 1);
  host.wait(0.8);
  const kes::Point listAt = list->contentOffset(), pagerAt = pager->contentOffset();

  // Work posted by another thread wakes the sleeping window at once.
  const auto asleep = Steady::now();
  double ranAfter = -1;
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kes::RunLoop::main().post([&] {
      ranAfter = secondsSince(asleep);
      host.quit();
    });
  });
  host.wait(5);
  worker.join();

  std::printf("window host: idle frames %d turns %d; timer %s in %d turns; animation frames %d; "
              "wheel list %.0f pager %.0f taps %d; posted work ran after %.3f s\n",
              idleFrames, idleTurns, fired ? "fired" : "missed", timerTurns, animationFrames, listAt.y, pagerAt.x,
              cardTaps + delegate->taps, ranAfter);
  const bool ok = idleFrames == 0 && idleTurns <= 4 && fired && timerTurns <= 4 && animationFrames >= 15 &&
                  listAt.y == kes::ScrollView::kWheelStep && pagerAt.x == 400 && cardTaps + delegate->taps == 0 &&
                  ranAfter >= 0 && ranAfter < 0.9;   // a missed wake-up waits out the host's 1 s idle bound
  return ok ? 0 : 1;
}
