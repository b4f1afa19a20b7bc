// What a script (or a test) can do to a running program, whichever host
// shows it: input in screen points of the 1024 x 768 landscape picture,
// waiting, moving the application to the background and back, pictures of
// the screen and quitting. The steps every host takes alike live here: input
// goes to the key window (else the delegate's), and after each one the host
// settles, its own way, so what the input started gets to run. The driver
// borrows the Application; it must outlive the driver. Main thread only.
#pragma once

#include <string>

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Point.h"
#include "Platform/Graphics/Rect.h"
#include "Platform/UIKit/Application.h"

namespace kes {

class Window;

class HostDriver {
 public:
  explicit HostDriver(Application& application) : app_(application) {}
  virtual ~HostDriver() = default;

  virtual void tap(Point point);
  // A finger from one point to the other in steps of a sixtieth of a second.
  virtual void swipe(Point from, Point to, double seconds);
  // A mouse wheel turned over the point, in notches (positive: down and
  // right, further into the content): the innermost scroll view under it
  // that can move that way scrolls (see ScrollView::scrollByWheel). Never
  // a touch: nothing under the pointer is tapped.
  virtual void wheel(Point point, double notchesX, double notchesY);
  virtual void typeText(const std::string& text);
  // Puts the text on the general pasteboard and pastes it, as one edit.
  virtual void paste(const std::string& text);
  virtual void keyReturn();
  virtual void keyBackspace();
  virtual void wait(double seconds) = 0;
  // Waits until no HTTP transfer and no web page load has run for a quarter
  // of a second and their ends have been handled, at most limitSeconds of real time (the network
  // runs on the real clock, also when the program's clock is virtual; that
  // one moves on meanwhile as it would). False when the limit passed.
  bool waitForNetworkAtRest(double limitSeconds);
  // Waits until the picture of the region (screen points) differs from what
  // it was when the call began (a movie that starts, a page that turns), at
  // most limitSeconds of real time; the program's clock moves on meanwhile.
  // False when the limit passed.
  bool waitForChange(const Rect& region, double limitSeconds);
  virtual void background();
  virtual void foreground();
  // Active -> inactive only (a call or the notice centre pulled down).
  virtual void resignActive();
  // The network the program sees from now on (Reachability's statuses 0
  // none, 1 cellular, 2 Wi-Fi); its network-state poll notices the change.
  virtual void setNetwork(int status);
  virtual bool screenshot(const std::string& path);
  // A remote notice, as the push service would deliver it.
  virtual void push(const Json& notice);
  virtual void quit();
  virtual bool hasQuit() const { return quit_; }

 protected:
  // The key window, else the delegate's.
  Window* window() const;
  // The key window's picture; black when there is no window.
  Image renderScreen() const;
  // Runs what the last input started; called after each one.
  virtual void settle() = 0;

  Application& app_;
  bool quit_ = false;
};

}  // namespace kes
