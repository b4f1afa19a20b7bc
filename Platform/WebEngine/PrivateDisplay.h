// A virtual X display of our own (Xvfb), for the web engine of a headless
// run: pages are drawn off screen, but the engine's toolkit still wants a
// display to talk to. The server picks a free display number itself, runs
// with no TCP listener, admits only clients with the cookie of its
// authority file (owner-only, in a folder of its own), and ends with us:
// stop() (or the destructor) ends it, and it is told to go if our process
// dies first. Part of the web engine's module. Main thread only.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace kes {

class PrivateDisplay {
 public:
  static constexpr double kStartLimitSeconds = 10;

  using Log = std::function<void(const std::string&)>;
  explicit PrivateDisplay(Log log) : log_(std::move(log)) {}
  ~PrivateDisplay() { stop(); }
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // Starts the server at the given size; false (logged) when it cannot run.
  bool start(int width, int height);
  void stop();
  bool isRunning() const { return pid_ > 0; }
  const std::string& name() const { return name_; }   // ":N" while running
  const std::string& authorityFile() const { return authFile_; }

 private:
  bool writeAuthority();
  void removeAuthority();

  Log log_;
  pid_t pid_ = -1;
  std::string name_;
  std::string authDir_;
  std::string authFile_;
};

}  // namespace kes
