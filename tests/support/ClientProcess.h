// The kestrova program as a separate process for tests that cross a process
// boundary: started with arguments, its standard error kept in a file the
// test can read while it runs; waitForExit() bounds the wait; the destructor
// ends (SIGTERM, then SIGKILL) and reaps a process still running, also when
// the test fails.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace kes::test {

class ClientProcess {
 public:
  static std::string program();   // the built kestrova
  // Writes a run configuration at path that points every server role at
  // serverBase, the network probe at 127.0.0.1 and names the fixture's
  // server marker, so downloads from it are accepted.
  static void writeConfiguration(const std::string& path, const std::string& serverBase);

  ClientProcess() = default;
  ~ClientProcess();
  ClientProcess(const ClientProcess&) = delete;
  ClientProcess& operator=(const ClientProcess&) = delete;

  // Throws std::runtime_error when it cannot be started.
  void start(const std::vector<std::string>& arguments, const std::string& stderrPath);
  // The exit status, or -1 when it did not end within the time (it keeps running).
  int waitForExit(double seconds);
  void stop();
  // SIGKILL at once, as a crash or a power cut would end it; then reaps it.
  void kill();
  bool running() const { return pid_ > 0; }
  std::string errorOutput() const;
  // Polls the standard error (in real time, at most `seconds`) for the text.
  bool waitForOutput(const std::string& text, double seconds) const;

  // Runs to the end (at most `seconds`, then killed); the exit status or -1.
  static int run(const std::vector<std::string>& arguments, const std::string& stderrPath, double seconds = 60);

 private:
  pid_t pid_ = -1;
  std::string stderrPath_;
};

}  // namespace kes::test
