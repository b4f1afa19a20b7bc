// kes-close-window NAME PID SECONDS: closes every shown window called NAME
// on the X display the way a window manager does when a person clicks its
// close box (a WM_DELETE_WINDOW message), until the process PID has ended,
// for at most SECONDS. A client may replace its first window by another
// while it starts up; the new window is closed in turn. Exit status 0 when
// the process ended after a close request, 1 when it did not in time, 2
// without a display or with a wrong command line.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>
#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

// Windows come and go while we look (the client makes short-lived ones of
// its own): a request about a window that is already gone fails, and is
// simply skipped instead of ending this program as Xlib would.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

bool isShownWithName(Display* display, Window window, const std::string& name) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
  char* title = nullptr;
  if (!XFetchName(display, window, &title) || !title) return false;
  const bool same = name == title;
  XFree(title);
  return same;
}

// Depth first below the root: without a window manager the client's window
// is a child of the root, with one it sits inside a frame.
void findWindows(Display* display, Window under, const std::string& name, std::set<Window>& found) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, under, &root, &parent, &children, &count)) return;
  for (unsigned i = 0; i < count; ++i) {
    if (isShownWithName(display, children[i], name))
      found.insert(children[i]);
    else
      findWindows(display, children[i], name, found);
  }
  if (children) XFree(children);
}

// Gone, or ended and waiting to be reaped by its parent.
bool hasEnded(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const size_t afterName = line.rfind(')');
  return afterName == std::string::npos || line.compare(afterName, 3, ") Z") == 0;
}

void askToClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

// Waits for activity on the display connection, at most the given time.
void waitForEvents(Display* display, std::chrono::milliseconds limit) {
  if (XPending(display)) return;
  const int fd = ConnectionNumber(display);
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(fd, &readable);
  timeval timeout{0, static_cast<suseconds_t>(limit.count() * 1000)};
  ::select(fd + 1, &readable, nullptr, nullptr, &timeout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kes-close-window NAME PID SECONDS\n");
    return 2;
  }
  const std::string name = argv[1];
  const pid_t pid = static_cast<pid_t>(std::atoi(argv[2]));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[3]));
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "kes-close-window: no display\n");
    return 2;
  }
  XSetErrorHandler(ignoreErrors);
  // New, shown and destroyed windows wake the wait below.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  std::set<Window> asked;
  while (std::chrono::steady_clock::now() < deadline) {
    if (!asked.empty() && hasEnded(pid)) {
      XCloseDisplay(display);
      return 0;
    }
    std::set<Window> shown;
    findWindows(display, DefaultRootWindow(display), name, shown);
    for (Window window : shown) {
      if (asked.insert(window).second) askToClose(display, window);
    }
    waitForEvents(display, std::chrono::milliseconds(100));
    while (XPending(display)) {
      XEvent ignored;
      XNextEvent(display, &ignored);
    }
  }
  std::fprintf(stderr, "kes-close-window: process %d still runs after %zu close requests\n", static_cast<int>(pid),
               asked.size());
  XCloseDisplay(display);
  return 1;
}
