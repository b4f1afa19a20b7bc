// The check that an object meant for the main run loop's thread is used
// there. Distributors, prompts, the download manager and the report managers
// call KES_CHECK_MAIN_THREAD() at their entry points; in builds with
// KES_THREAD_CHECKS (all but Release) a call from another thread writes the
// caller's name and ends the program, so the mistake shows in the first test
// that makes it. Elsewhere it costs nothing.
#pragma once

namespace kes {

class ThreadCheck {
 public:
  // Writes "Error occurs at: <where> off the main thread" and aborts when not
  // on the main run loop's thread.
  static void mainThread(const char* where);
};

}  // namespace kes

#ifdef KES_THREAD_CHECKS
#define KES_CHECK_MAIN_THREAD() ::kes::ThreadCheck::mainThread(__func__)
#else
#define KES_CHECK_MAIN_THREAD() ((void)0)
#endif
