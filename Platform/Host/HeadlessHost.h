// Runs the program without a screen: input goes straight to the key window,
// the clock is the main run loop's (real, or virtual when the run or the
// test chose it: then wait() moves it and what falls due runs at once), and
// the screen is drawn to a 1024 x 768 picture only when asked. The host
// borrows the Application; it must outlive the host. Web pages are drawn on
// a virtual display of the program's own, started with the first page (see
// WebEngine). Main thread only.
#pragma once

#include "Platform/Graphics/Image.h"
#include "Platform/Host/HostDriver.h"
#include "Platform/UIKit/Application.h"

namespace kes {

class HeadlessHost : public HostDriver {
 public:
  explicit HeadlessHost(Application& application);

  // The key window, else the delegate's.
  using HostDriver::window;
  using HostDriver::renderScreen;

  void wait(double seconds) override;

 private:
  void settle() override;   // lets posted work run without moving a virtual clock
};

}  // namespace kes
