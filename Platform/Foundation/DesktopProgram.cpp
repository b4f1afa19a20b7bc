#include "Platform/Foundation/DesktopProgram.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "Platform/Foundation/Thread.h"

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

bool DesktopProgram::start(const std::string& name, const std::vector<std::string>& arguments) {
  const std::string program = find(name);
  if (program.empty()) return false;
  std::vector<std::string> args{name};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  Thread::detach("reaper", [pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  });
  return true;
}

}  // namespace kes
