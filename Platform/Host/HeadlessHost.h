// Runs the program without a screen: input goes straight to the key window,
// the clock is the main run loop's (real, or virtual when the run or the
// test chose it: then wait() moves it and what falls due runs at once), and
// the screen is drawn to a 1024 x 768 picture only when asked. The host
// borrows the Application; it must outlive the host. Main thread only.
#pragma once

#include "Platform/Graphics/Image.h"
#include "Platform/Host/HostDriver.h"
#include "Platform/UIKit/Application.h"

namespace kes {

class Window;

class HeadlessHost : public HostDriver {
 public:
  explicit HeadlessHost(Application& application) : app_(application) {}

  // The key window, else the delegate's.
  Window* window() const;
  Image renderScreen() const;

  void tap(Point point) override;
  void swipe(Point from, Point to, double seconds) override;
  void typeText(const std::string& text) override;
  void keyReturn() override;
  void wait(double seconds) override;
  void background() override;
  void foreground() override;
  bool screenshot(const std::string& path) override;
  void quit() override;
  bool hasQuit() const override { return quit_; }

 private:
  void settle();   // lets posted work run without moving a virtual clock

  Application& app_;
  bool quit_ = false;
};

}  // namespace kes
