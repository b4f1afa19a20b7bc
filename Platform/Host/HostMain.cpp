/*
 * Carries a run from its parsed options to its exit status. A notice to push is dealt with before
 * an Application exists, because a running client may take it and end this process early.
 * Otherwise the clock is chosen, the Application launched and the push service started, and
 * control passes to the window host or to a headless script.
 */
#include "Platform/Host/HostMain.h"

#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Host/DesktopNotice.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/Host/ScriptRunner.h"
#include "Platform/Host/WindowHost.h"
#include "Platform/Media/MoviePlayerController.h"
#include "Platform/Net/WebEngine.h"
#include "Platform/Push/PushService.h"
#include "Platform/Push/PushTransport.h"
#include "Platform/UIKit/Application.h"

namespace kes {

int HostMain::run(const HostOptions& options, std::shared_ptr<ApplicationDelegate> delegate) {
  if (!options.error.empty()) {
    Log::line("kestrova: " + options.error);
    return 1;
  }
  // Set before the folders are made, so that they are created below the chosen home.
  if (!options.home.empty()) AppFolders::setHome(options.home);
  AppFolders::ensureExist();
  if (!options.screenshotDir.empty()) FileManager::createDirectories(options.screenshotDir);

  Json launchOptions = nullptr;
  if (!options.pushFile.empty()) {
    const PushStep step = pushToRunningClient(options.pushFile, launchOptions);
    if (step != PushStep::Launch) return step == PushStep::Delivered ? 0 : 1;
  }

  RunLoop::main().bindToCurrentThread();
  // Chosen before the Application is made, so the launch already runs on it; without headless the
  // flag has no effect.
  if (options.headless && options.virtualClock) RunLoop::main().useVirtualClock();

  // The window plays sound through the system's output; headless runs stay silent.
  if (!options.headless) MoviePlayerController::setAudioOutput("");

  Application app(std::move(delegate));
  app.setLocalNotificationPresenter(DesktopNotice::record);   // the window host shows them on the desktop
  if (options.headless) {
    // Nothing leaves the machine from a headless run.
    app.setURLOpener([](const std::string& url) {
      Log::line("openURL (headless): " + url);
      return true;
    });
  }
  app.launch(launchOptions);
  PushService push(app);
  push.start();

  // The web engine and its display end with the run, before the views do.
  struct EndWebEngine {
    // Locals are destroyed in reverse order: the host goes first, then this, then the push service
    // and the Application. It also covers the early return when no window opens.
    ~EndWebEngine() { WebEngine::shared().shutdown(); }
  } endWebEngine;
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
  // A script asks for its own pictures; a run without one gets this single picture, taken before
  // quit() terminates the program.
  if (result == 0 && !options.screenshotDir.empty() && options.script.empty())
    host.screenshot(FileManager::join(options.screenshotDir, "screen.png"));
  // Returns at once when the script has already quit.
  host.quit();
  return result;
}

HostMain::PushStep HostMain::pushToRunningClient(const std::string& file, Json& launchOptions) {
  // Preset for an unreadable file. The size is checked before reading, so an oversized file is
  // never loaded, and in both cases the text stays empty and parsing is skipped.
  std::string error = "cannot read " + file;
  const auto size = FileManager::fileSize(file);
  std::optional<std::string> text;
  if (size && *size > PushTransport::kMaxNoticeBytes) error = file + " is larger than a notice may be";
  else text = FileManager::readFile(file);
  auto notice = text ? PushTransport::parseNotice(*text, error) : std::nullopt;
  if (!notice) {
    Log::line("kestrova: --push: " + error);
    return PushStep::Failed;
  }
  switch (PushTransport::send(*notice, error)) {
    case PushTransport::SendResult::Delivered:
      Log::line("push: notice handed to the running client");
      return PushStep::Delivered;
    case PushTransport::SendResult::Refused:
      Log::line("kestrova: --push: " + error);
      return PushStep::Failed;
    case PushTransport::SendResult::NoClient:
      // With no client the notice goes into the launch options, which no other outcome touches.
      break;
  }
  Log::line("push: no client runs; launching with the notice");
  launchOptions = Json::object({{ApplicationLaunchOptionsRemoteNotificationKey, *notice}});
  return PushStep::Launch;
}

}  // namespace kes
