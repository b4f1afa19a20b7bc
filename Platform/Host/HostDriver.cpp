/*
 * Turns each outside action into calls on the key window, the Application or Reachability, then
 * hands over to the subclass's settle() so that what it started can run. The two waiting methods
 * loop over the virtual wait() instead, so the program keeps running while their limit is measured
 * on the steady clock. Pictures come from the window's own renderScreen(), which lets comparing
 * and saving work the same under either host.
 */
#include "Platform/Host/HostDriver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/WebEngine.h"

#include "Platform/Net/Reachability.h"
#include "Platform/UIKit/Pasteboard.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/Window.h"

namespace kes {

namespace {
constexpr int kScreenWidth = 1024;   // the landscape picture
constexpr int kScreenHeight = 768;
constexpr double kRestTurnSeconds = 0.02;
// Real time with no transfer that counts as rest: work handed to a thread
// (a download's set-up) starts its transfers well within it.
constexpr auto kRestTime = std::chrono::milliseconds(250);
}  // namespace

namespace {

using Steady = std::chrono::steady_clock;

// The cast is needed because the steady clock's time points do not take a fractional duration
// without one.
Steady::time_point realDeadline(double seconds) {
  return Steady::now() + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(seconds));
}

// One short turn of the program; on the virtual clock the turn returns at
// once, so some real time is given to the threads and the network too.
void realTurn(HostDriver& driver) {
  driver.wait(kRestTurnSeconds);
  if (RunLoop::main().clock().isVirtual()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Whether the two pictures differ inside the region (every other pixel).
bool differ(const Image& a, const Image& b, const Rect& region) {
  // The region is cut to both pictures: x 1000 with width 100 ends at 1024, and a region wholly
  // outside leaves the loops empty, which reads as no change.
  const int x0 = std::max(0, static_cast<int>(region.x()));
  const int y0 = std::max(0, static_cast<int>(region.y()));
  const int x1 = std::min({a.pixelWidth(), b.pixelWidth(), static_cast<int>(region.x() + region.width())});
  const int y1 = std::min({a.pixelHeight(), b.pixelHeight(), static_cast<int>(region.y() + region.height())});
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2)
      if (a.pixelAt(x, y) != b.pixelAt(x, y)) return true;
  return false;
}

}  // namespace

bool HostDriver::waitForNetworkAtRest(double limitSeconds) {
  const auto end = realDeadline(limitSeconds);
  // Quiet time counts from the call, so an idle network still has to stay idle for the full rest
  // time. A limit of 0 returns false without a single turn.
  auto quietSince = Steady::now();
  while (Steady::now() < end) {
    realTurn(*this);
    // Read after the turn, since handling one finished transfer may start the next; either kind of
    // load starts the quiet time again.
    if (HttpClient::transfersInFlight() != 0 || WebEngine::shared().loadsInFlight() != 0) quietSince = Steady::now();
    else if (Steady::now() - quietSince >= kRestTime) return true;
  }
  return false;
}

bool HostDriver::waitForChange(const Rect& region, double limitSeconds) {
  // Taken before the first turn, and each later picture is compared with this one, not with the
  // one before it, so slow changes add up.
  const Image before = renderScreen();
  const auto end = realDeadline(limitSeconds);
  while (Steady::now() < end) {
    realTurn(*this);
    if (differ(before, renderScreen(), region)) return true;
  }
  return false;
}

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
    // A negative id means that no touch began, so there is nothing to lift.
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
  // Half a second gives 30 steps; 0 seconds still gives one, which keeps the divisions below valid
  // and jumps straight to the end point.
  const int steps = std::max(1, static_cast<int>(std::ceil(seconds * 60)));
  for (int i = 1; i <= steps; ++i) {
    wait(seconds / steps);
    const double t = double(i) / steps;
    // On the last step t is 1, so the finger is already at the end point when it lifts.
    w->touchMove(id, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  w->touchUp(id, to);
  settle();
}

void HostDriver::wheel(Point point, double notchesX, double notchesY) {
  if (Window* w = window()) {
    // Layout comes first so that the hit test works on current frames.
    w->layoutIfNeeded();
    auto hit = w->hitTest(w->convertPointFromView(w->windowPointFromScreen(point), nullptr), nullptr);
    // Climbs from the view that was hit: a scroller that cannot move that way returns false and
    // the next one outward gets the turn.
    for (View* v = hit.get(); v; v = v->superview()) {
      auto* scroller = dynamic_cast<ScrollView*>(v);
      if (scroller && scroller->scrollByWheel(notchesX, notchesY)) break;
    }
  }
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
  // Set before terminate(), so a quit() made while the program is ending returns at once.
  quit_ = true;
  app_.terminate();
}

}  // namespace kes
