/*
 * Starts an Xvfb server as a child process and keeps hold of it until stop(). start() first writes
 * the authority file, whose path goes on the server's command line, then forks and waits on a pipe
 * for the display number that makes up name_. stop() ends the child and deletes the authority
 * folder, and a server that does not get ready in time goes the same way.
 */
#include "Platform/WebEngine/PrivateDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>


namespace kes {

namespace {

std::string findServer() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    std::filesystem::path candidate = std::filesystem::path(dir) / "Xvfb";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

// Reads the display number the server writes once it accepts clients.
bool readDisplayNumber(int fd, std::string& number) {
  // One deadline covers the whole wait, so a number that arrives in pieces gains no extra time.
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(int(PrivateDisplay::kStartLimitSeconds * 1000));
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd watched{fd, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (::poll(&watched, 1, int(std::max<long long>(1, left.count()))) <= 0) continue;
    char buffer[16];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // End of file means the server has let go of the pipe, so there is no need to sit out the
    // limit.
    if (got <= 0) return false;
    for (ssize_t i = 0; i < got; ++i) {
      if (buffer[i] == '\n') return !number.empty();
      // "99" and a newline yield "99"; an eighth digit or any other character is refused.
      if (buffer[i] < '0' || buffer[i] > '9' || number.size() > 6) return false;
      number.push_back(buffer[i]);
    }
  }
  return false;
}

// Writes a 16-bit length, high byte first, then the bytes: the 18 characters of the cookie's name
// are preceded by 0 and 18.
void putField(std::string& out, const std::string& field) {
  out.push_back(char(field.size() >> 8));
  out.push_back(char(field.size() & 0xff));
  out += field;
}

}  // namespace

// Only clients that hold the cookie may use the display (and so see the page).
bool PrivateDisplay::writeAuthority() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kes-display-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return false;
  // Set as soon as the folder exists, so that removeAuthority() finds it after a later failure.
  authDir_ = pattern;
  char cookie[16];
  if (::getrandom(cookie, sizeof cookie, 0) != ssize_t(sizeof cookie)) return false;
  // One entry of any address and display ("wild"), with a magic cookie.
  std::string entry{char(0xff), char(0xff)};
  putField(entry, "");
  putField(entry, "");
  putField(entry, "MIT-MAGIC-COOKIE-1");
  putField(entry, std::string(cookie, sizeof cookie));
  authFile_ = authDir_ + "/Xauthority";
  const int fd = ::open(authFile_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = ::write(fd, entry.data(), entry.size()) == ssize_t(entry.size());
  // close() comes first in the test, so the file is closed even after a short write.
  return ::close(fd) == 0 && written;
}

void PrivateDisplay::removeAuthority() {
  if (authDir_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(authDir_, ignored);
  authDir_.clear();
  authFile_.clear();
}

bool PrivateDisplay::start(int width, int height) {
  if (isRunning()) return true;
  const std::string server = findServer();
  if (server.empty()) {
    log_("private display: Xvfb is not installed");
    return false;
  }
  if (!writeAuthority()) {
    log_("private display: cannot write its authority file");
    removeAuthority();
    return false;
  }
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const std::string fdText = "3";
  std::vector<const char*> argv{server.c_str(), "-displayfd", fdText.c_str(), "-screen", "0", screen.c_str(),
                                "-nolisten", "tcp", "-noreset", "-auth", authFile_.c_str(), nullptr};
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return false;
  }
  if (child == 0) {
    // Only async-signal-safe calls until exec.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl() took effect, its signal will not come; the changed parent
    // id shows it.
    if (::getppid() != parent) ::_exit(1);
    // dup2() onto the same descriptor would change nothing and leave close-on-exec set, so the
    // server would lose its pipe.
    if (pipeFds[1] == 3) ::fcntl(3, F_SETFD, 0);
    else ::dup2(pipeFds[1], 3);
    const int devNull = ::open("/dev/null", O_RDWR);
    if (devNull >= 0) {
      ::dup2(devNull, 0);
      ::dup2(devNull, 1);
      ::dup2(devNull, 2);
    }
    ::execv(server.c_str(), const_cast<char* const*>(argv.data()));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  // Set before the wait, so that stop() can end a server that does not get ready.
  pid_ = child;
  std::string number;
  const bool ready = readDisplayNumber(pipeFds[0], number);
  ::close(pipeFds[0]);
  if (!ready) {
    log_("private display: Xvfb did not start");
    stop();
    return false;
  }
  name_ = ":" + number;
  log_("private display: " + name_);
  return true;
}

// Waits for the child to exit, so no zombie is left. With no child it still clears the name and
// the folder, and a second call changes nothing.
void PrivateDisplay::stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  pid_ = -1;
  name_.clear();
  removeAuthority();
}

}  // namespace kes
