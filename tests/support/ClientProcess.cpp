/*
 * Spawns the client program, polls for its end and reads back the standard error it leaves in a
 * file. pid_ carries the state between the methods: positive after a successful start, and -1
 * again once the process is reaped, so a later stop() or kill() signals nothing. stop() is built
 * on waitForExit(), and run() leaves a process that overstays its time to the destructor.
 */
#include "tests/support/ClientProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "Platform/Foundation/FileManager.h"

extern char** environ;

namespace kes::test {

// The JSON is put together as plain text, so serverBase must need no escaping.
void ClientProcess::writeConfiguration(const std::string& path, const std::string& serverBase) {
  std::string servers;
  for (const char* role : {"frontend", "ad", "logUpload", "update", "push", "feedback", "statistics", "serverTable"})
    servers += std::string(servers.empty() ? "" : ", ") + "\"" + role + "\": \"" + serverBase + "\"";
  FileManager::writeFileAtomically(path, "{\"servers\": {" + servers +
                                             "}, \"reachability\": {\"probeHosts\": [\"127.0.0.1\", \"127.0.0.1\"]}, "
                                             "\"download\": {\"serverToken\": \"KesFixture\"}}\n");
}

namespace {
constexpr auto kPoll = std::chrono::milliseconds(20);
}

std::string ClientProcess::program() { return std::string(KES_BINARY_DIR) + "/Classes/kestrova"; }

ClientProcess::~ClientProcess() { stop(); }

void ClientProcess::start(const std::vector<std::string>& arguments, const std::string& stderrPath) {
  stderrPath_ = stderrPath;
  std::vector<std::string> args{program()};
  args.insert(args.end(), arguments.begin(), arguments.end());
  // These pointers lead into the strings of args, so args must not change or go away before
  // posix_spawn returns.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // O_TRUNC drops the output of an earlier run, which waitForOutput() would otherwise find.
  posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // A failed spawn leaves pid_ unspecified; -1 keeps the destructor from signalling a stranger.
    pid_ = -1;
    throw std::runtime_error("cannot start " + program());
  }
}

int ClientProcess::waitForExit(double seconds) {
  if (pid_ <= 0) return -1;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      pid_ = -1;
      // Death by a signal gives 128 plus its number, so SIGTERM (15) gives 143 and -1 stays free
      // for "not ended".
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // The deadline comes after the check, so even zero seconds looks once.
    if (done < 0 || std::chrono::steady_clock::now() >= end) return -1;
    std::this_thread::sleep_for(kPoll);
  }
}

void ClientProcess::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  if (waitForExit(5) >= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void ClientProcess::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::string ClientProcess::errorOutput() const { return FileManager::readFile(stderrPath_).value_or(""); }

bool ClientProcess::waitForOutput(const std::string& text, double seconds) const {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // An unreadable file counts as empty, so the wait goes on until the deadline.
  while (errorOutput().find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

int ClientProcess::run(const std::vector<std::string>& arguments, const std::string& stderrPath, double seconds) {
  ClientProcess process;
  process.start(arguments, stderrPath);
  return process.waitForExit(seconds);
}

}  // namespace kes::test
