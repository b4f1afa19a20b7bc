/*
 * Spawns a child process and collects its exit status later. start() resolves the name along PATH,
 * and the pid it gets goes to a repeating main-loop timer. A true result means only that the
 * process was created; its exit status is discarded.
 */
#include "Platform/Foundation/DesktopProgram.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Timer.h"

extern char** environ;

namespace kes {

std::string DesktopProgram::find(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// The main loop looks for the program's end once a second and reaps it, so
// no thread sits waiting on it.
void DesktopProgram::reapWhenEnded(int pid) {
  RunLoop::main().runOrPost([pid] {
    // The callback needs its own timer, which is known only after schedule() returns, so both
    // sides share this box; emptying it drops the closure's reference to the timer.
    auto timer = std::make_shared<std::shared_ptr<Timer>>();
    *timer = RunLoop::main().schedule(1.0, true, [pid, timer] {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == 0) return;
      if (*timer) (*timer)->invalidate();
      timer->reset();
    });
  });
}

bool DesktopProgram::start(const std::string& name, const std::vector<std::string>& arguments) {
  const std::string program = find(name);
  if (program.empty()) return false;
  std::vector<std::string> args{name};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers reach into args, so args must not change before the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  reapWhenEnded(pid);
  return true;
}

}  // namespace kes
