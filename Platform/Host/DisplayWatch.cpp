/*
 * Installs an Xlib I/O error handler for the x11 driver that writes one line and ends the process.
 */
#include "Platform/Host/DisplayWatch.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstring>

namespace kes {

namespace {
int displayLost(Display*) {
  static const char kLine[] = "window host: the display went away\n";
  // Written straight to the descriptor because _exit does not flush stdio buffers.
  ssize_t written = ::write(STDERR_FILENO, kLine, sizeof(kLine) - 1);
  (void)written;
  ::_exit(1);
}
}  // namespace

void DisplayWatch::exitWhenTheDisplayGoes(const char* videoDriver) {
  if (!videoDriver || std::strcmp(videoDriver, "x11") != 0) return;
  XSetIOErrorHandler(displayLost);
}

}  // namespace kes
