/*
 * Walks the arguments once, setting switches and storing values; an error is noted and the walk
 * goes on.
 */
#include "Platform/Host/HostOptions.h"

#include <cstring>

namespace kes {

HostOptions HostOptions::parse(int argc, const char* const* argv) {
  HostOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& into) {
      // A word starting with "--" is never taken as a value: "--script --headless" sets error and
      // still turns headless on.
      if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) {
        o.error = arg + " needs a value";
        return;
      }
      into = argv[++i];
    };
    if (arg == "--headless") o.headless = true;
    else if (arg == "--virtual-clock") o.virtualClock = true;
    else if (arg == "--script") value(o.script);
    else if (arg == "--screenshot") value(o.screenshotDir);
    else if (arg == "--home") value(o.home);
    else if (arg == "--push") value(o.pushFile);
  }
  return o;
}

}  // namespace kes
