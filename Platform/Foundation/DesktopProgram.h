// Starting a desktop helper program (xdg-open, notify-send) without a shell:
// the arguments go to it as they are, so nothing in them is interpreted. The
// program is found on PATH; the main loop reaps it once it has ended, so it
// never lingers as a zombie. Any thread.
#pragma once

#include <string>
#include <vector>

namespace kes {

class DesktopProgram {
 public:
  // The program's full path on PATH; empty when it is not installed.
  static std::string find(const std::string& name);
  // Starts it with the arguments; false when it is missing or did not start.
  static bool start(const std::string& name, const std::vector<std::string>& arguments);

 private:
  static void reapWhenEnded(int pid);
};

}  // namespace kes
