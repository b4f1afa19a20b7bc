// The browser engine behind every WebView (WebKitGTK, in a module loaded
// with the first page): its toolkit and display, one ephemeral web context
// for all pages, and the pump that serves the engine's events from our main
// loop. It starts when the first web view loads a page, so a launch that
// shows no page pays nothing for it, and lives until shutdown() or the end
// of the process.
//
// Pages come from outside and are treated as untrusted: they run in the
// engine's sandboxed web process (no file access beyond what the page needs),
// with no plugins, no developer tools, no storage that outlives the run, no
// windows of their own, and every permission request denied; WebView only
// lets http and https pages in. Main thread only.
#pragma once

#include <memory>

#include "Platform/Net/WebEngineBackend.h"

namespace kes {

class WebEngine {
 public:
  static WebEngine& shared();

  // Pages are drawn on a virtual display of our own, started with the
  // engine, even when the user has a display (headless runs). Without it the
  // engine uses the display the process was given, else a private one.
  static void usePrivateDisplay(bool use);

  // Starts the engine once; true while it runs. False (logged once) when it
  // cannot start or after shutdown(): web views then fail their loads.
  bool start();
  bool isRunning() const { return running_; }
  // Ends the pump and the private display (the end of a run); the engine
  // does not start again in this process.
  void shutdown();

  // A page of the running engine; null when it does not run.
  std::unique_ptr<WebEnginePage> makePage(std::weak_ptr<WebEnginePageClient> client, int width, int height);
  // Loads of every page that have begun and not yet been reported.
  int loadsInFlight() const { return running_ ? backend_->loadsInFlight() : 0; }

 private:
  WebEngine() = default;

  bool running_ = false;
  bool tried_ = false;
  bool ended_ = false;
  WebEngineServices services_;
  WebEngineBackend* backend_ = nullptr;   // the module's; lives as long as the process
};

}  // namespace kes
