// The process entry of the client: --version, the configuration file, then
// the application main loop with AppDelegate on the headless or the window host.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include <unistd.h>

#include "Classes/App/AppDelegate.h"
#include "Classes/App/KesLaunchConfiguration.h"
#include "Classes/Download/LocalHttpServer.h"
#include "Classes/Utility/AppInfomation.h"
#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Host/HostMain.h"
#include "Platform/Host/HostOptions.h"

namespace {

// A headless run with a screenshot folder and no script of its own pictures
// the launch picture at once and the main screen after the fade.
constexpr const char* kScreenshotScript =
    "screenshot launch-0.0.png\n"
    "wait 0.6\n"
    "screenshot main-0.6.png\n"
    "quit\n";

// Writes the script to a temporary file; empty on failure.
std::string writeTemporaryScript(const std::string& text) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kestrova-script-XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return {};
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  if (!written) {
    ::unlink(pattern.c_str());
    return {};
  }
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  KesLaunchConfiguration launch = KesLaunchConfiguration::parse(argc, argv);
  if (launch.showVersion) {
    std::cout << AppInfomation::getAppVersion() << "\n";
    return 0;
  }
  kes::HostOptions options = kes::HostOptions::parse(argc, argv);
  if (!launch.error.empty() || !launch.useConfigurationFile()) {
    std::cerr << "kestrova: " << launch.error << "\n";
    return 1;
  }
  // The default configuration file lies beside Documents, so the home comes first.
  if (!options.home.empty()) kes::AppFolders::setHome(options.home);
  KesLaunchConfiguration::applyProbeHosts();
  LocalHttpServer::applyConfiguredPort();

  std::string temporaryScript;
  if (options.headless && !options.screenshotDir.empty() && options.script.empty()) {
    temporaryScript = writeTemporaryScript(kScreenshotScript);
    options.script = temporaryScript;
  }
  const int status = kes::HostMain::run(options, std::make_shared<AppDelegate>());
  if (!temporaryScript.empty()) ::unlink(temporaryScript.c_str());
  return status;
}
