// What a script (or a test) can do to a running program, whichever host
// shows it: input in screen points of the 1024 x 768 landscape picture,
// waiting, moving the application to the background and back, pictures of
// the screen and quitting. Main thread only.
#pragma once

#include <string>

#include "Platform/Graphics/Point.h"

namespace kes {

class HostDriver {
 public:
  virtual ~HostDriver() = default;
  virtual void tap(Point point) = 0;
  virtual void swipe(Point from, Point to, double seconds) = 0;
  virtual void typeText(const std::string& text) = 0;
  virtual void keyReturn() = 0;
  virtual void wait(double seconds) = 0;
  virtual void background() = 0;
  virtual void foreground() = 0;
  virtual bool screenshot(const std::string& path) = 0;
  virtual void quit() = 0;
  virtual bool hasQuit() const = 0;
};

}  // namespace kes
