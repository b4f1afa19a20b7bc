// The process's way into a run: folders, clock, the Application with the
// given delegate, launch, then the headless host (with an optional script
// and screenshot folder) or the SDL2 window host. The process entry parses
// HostOptions and hands them here. Main thread only.
#pragma once

#include <memory>

#include "Platform/Host/HostOptions.h"
#include "Platform/UIKit/ApplicationDelegate.h"

namespace kes {

class HostMain {
 public:
  // Returns the exit status: 0, the script's error status, or 1 when the
  // command line is wrong or no window can be opened.
  static int run(const HostOptions& options, std::shared_ptr<ApplicationDelegate> delegate);
};

}  // namespace kes
