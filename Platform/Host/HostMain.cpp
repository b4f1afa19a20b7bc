#include "Platform/Host/HostMain.h"

#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/Host/ScriptRunner.h"
#include "Platform/Host/WindowHost.h"
#include "Platform/Media/MoviePlayerController.h"
#include "Platform/UIKit/Application.h"

namespace kes {

int HostMain::run(const HostOptions& options, std::shared_ptr<ApplicationDelegate> delegate) {
  if (!options.error.empty()) {
    Log::line("kestrova: " + options.error);
    return 1;
  }
  if (!options.home.empty()) AppFolders::setHome(options.home);
  AppFolders::ensureExist();
  if (!options.screenshotDir.empty()) FileManager::createDirectories(options.screenshotDir);

  RunLoop::main().bindToCurrentThread();
  if (options.headless && options.virtualClock) RunLoop::main().useVirtualClock();

  // The window plays sound through the system's output; headless runs stay silent.
  if (!options.headless) MoviePlayerController::setAudioOutput("");

  Application app(std::move(delegate));
  if (options.headless) {
    // Nothing leaves the machine from a headless run.
    app.setURLOpener([](const std::string& url) {
      Log::line("openURL (headless): " + url);
      return true;
    });
  }
  app.launch();

  if (!options.headless) {
    WindowHost host(app);
    if (!host.open()) return 1;
    return host.run(options.script, options.screenshotDir);
  }

  HeadlessHost host(app);
  int result = 0;
  if (!options.script.empty()) {
    ScriptRunner runner(host, options.screenshotDir);
    result = runner.runFile(options.script);
  } else {
    host.wait(0);
  }
  if (result == 0 && !options.screenshotDir.empty() && options.script.empty())
    host.screenshot(FileManager::join(options.screenshotDir, "screen.png"));
  host.quit();
  return result;
}

}  // namespace kes
