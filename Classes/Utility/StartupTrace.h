// Marks of the start-up for the start-up benchmark: when the program was
// loaded, when the launch picture's fade ended and when the first channel page was filled and laid out behind
// it. With KES_STARTUP_TRACE set in the environment each first mark is
// written to standard error as "startup: NAME MONOTONIC_SECONDS" (the
// CLOCK_MONOTONIC reading, so a parent process can compare it with its own),
// the page mark with the resident memory at that moment; otherwise nothing
// happens. Main thread.
#pragma once

class StartupTrace {
 public:
  static void launchPictureFaded();
  static void firstChannelPageLaidOut();
};
