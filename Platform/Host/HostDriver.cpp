#include "Platform/Host/HostDriver.h"

#include <algorithm>
#include <cmath>

#include "Platform/Net/Reachability.h"
#include "Platform/UIKit/Pasteboard.h"
#include "Platform/UIKit/Window.h"

namespace kes {

namespace {
constexpr int kScreenWidth = 1024;   // the landscape picture
constexpr int kScreenHeight = 768;
}  // namespace

Window* HostDriver::window() const {
  if (Window* w = Window::keyWindow()) return w;
  return app_.delegate() ? app_.delegate()->window() : nullptr;
}

Image HostDriver::renderScreen() const {
  Window* w = window();
  if (!w) return Image::blank(kScreenWidth, kScreenHeight, Color::blackColor());
  return w->renderScreen();
}

void HostDriver::tap(Point point) {
  if (Window* w = window()) {
    const int id = w->touchDown(point);
    if (id >= 0) w->touchUp(id, point);
  }
  settle();
}

void HostDriver::swipe(Point from, Point to, double seconds) {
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

void HostDriver::typeText(const std::string& text) {
  app_.sendText(text);
  settle();
}

void HostDriver::paste(const std::string& text) {
  Pasteboard::generalPasteboard().setString(text);
  app_.sendPaste();
  settle();
}

void HostDriver::keyReturn() {
  app_.sendReturnKey();
  settle();
}

void HostDriver::keyBackspace() {
  app_.sendBackspace();
  settle();
}

void HostDriver::resignActive() {
  app_.resignActive();
  settle();
}

void HostDriver::setNetwork(int status) {
  Reachability::setForcedStatus(status);
  settle();
}

void HostDriver::background() {
  app_.enterBackground();
  settle();
}

void HostDriver::foreground() {
  app_.enterForeground();
  settle();
}

void HostDriver::push(const Json& notice) {
  app_.didReceiveRemoteNotification(notice);
  settle();
}

bool HostDriver::screenshot(const std::string& path) { return renderScreen().writePng(path); }

void HostDriver::quit() {
  if (quit_) return;
  quit_ = true;
  app_.terminate();
}

}  // namespace kes
