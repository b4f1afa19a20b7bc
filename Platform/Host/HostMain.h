// The process's way into a run: folders, clock, the Application with the
// given delegate, launch, the push service, then the headless host (with an
// optional script and screenshot folder) or the SDL2 window host. With a
// notice to push, a client already running on the same home gets it and this
// process ends; else the client launches with that notice. The process entry
// parses HostOptions and hands them here. Main thread only.
#pragma once

#include <memory>

#include "Platform/Foundation/JsonValue.h"
#include "Platform/Host/HostOptions.h"
#include "Platform/UIKit/ApplicationDelegate.h"

namespace kes {

class HostMain {
 public:
  // Returns the exit status: 0, the script's error status, or 1 when the
  // command line is wrong or no window can be opened.
  static int run(const HostOptions& options, std::shared_ptr<ApplicationDelegate> delegate);

 private:
  enum class PushStep { Delivered, Launch, Failed };
  // Hands the notice of --push to a running client, or puts it into the
  // launch options.
  static PushStep pushToRunningClient(const std::string& file, Json& launchOptions);
};

}  // namespace kes
