#include "Platform/Host/HeadlessHost.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Window.h"

namespace kes {

namespace {
bool onVirtualClock() { return RunLoop::main().clock().isVirtual(); }
}  // namespace

Window* HeadlessHost::window() const {
  if (Window* w = Window::keyWindow()) return w;
  return app_.delegate() ? app_.delegate()->window() : nullptr;
}

Image HeadlessHost::renderScreen() const {
  Window* w = window();
  if (!w) return Image::blank(1024, 768, Color::blackColor());
  return w->renderScreen();
}

void HeadlessHost::settle() {
  if (onVirtualClock()) RunLoop::main().advance(0);
  else RunLoop::main().runOnce();
}

void HeadlessHost::tap(Point point) {
  if (Window* w = window()) {
    const int id = w->touchDown(point);
    if (id >= 0) w->touchUp(id, point);
  }
  settle();
}

void HeadlessHost::swipe(Point from, Point to, double seconds) {
  Window* w = window();
  if (!w) return;
  const int id = w->touchDown(from);
  if (id < 0) return;
  const int steps = std::max(1, static_cast<int>(std::ceil(seconds * 60)));
  for (int i = 1; i <= steps; ++i) {
    wait(seconds / steps);
    const double t = double(i) / steps;
    w->touchMove(id, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  w->touchUp(id, to);
  settle();
}

void HeadlessHost::typeText(const std::string& text) {
  app_.sendText(text);
  settle();
}

void HeadlessHost::keyReturn() {
  app_.sendReturnKey();
  settle();
}

void HeadlessHost::wait(double seconds) {
  if (onVirtualClock()) RunLoop::main().advance(seconds);
  else RunLoop::main().runFor(seconds);
}

void HeadlessHost::background() {
  app_.enterBackground();
  settle();
}

void HeadlessHost::foreground() {
  app_.enterForeground();
  settle();
}

bool HeadlessHost::screenshot(const std::string& path) { return renderScreen().writePng(path); }

void HeadlessHost::quit() {
  if (quit_) return;
  quit_ = true;
  app_.terminate();
}

}  // namespace kes
