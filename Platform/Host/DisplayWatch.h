// What the window host does when its X display goes away (the X server ended
// or the connection broke): the client leaves at once with status 1. Xlib's
// own answer calls exit(), which runs the exit-time cleanup of every library
// while their threads still run; the GL driver's can then wait for ever, and
// the client would outlive its display. Main thread, once the display is open.
#pragma once

namespace kes {

class DisplayWatch {
 public:
  // Takes over Xlib's handler of a lost connection; nothing when the video
  // driver is not X11.
  static void exitWhenTheDisplayGoes(const char* videoDriver);
};

}  // namespace kes
