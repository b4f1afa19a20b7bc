// The web engine's module: WebKitGTK behind WebEngineBackend. It opens the
// display (the process's, or a private Xvfb), initialises the toolkit,
// makes the one ephemeral web context and the settings every page shares,
// and serves the toolkit's main context from our main loop through a
// GLibPump. Main thread only.
#pragma once

#include <memory>

#include "Platform/Net/WebEngineBackend.h"

struct _WebKitWebContext;
struct _WebKitSettings;

namespace kes {

class GLibPump;
class PrivateDisplay;

class GtkWebEngine : public WebEngineBackend {
 public:
  explicit GtkWebEngine(const WebEngineServices& services);
  ~GtkWebEngine() override;

  bool start(bool privateDisplay) override;
  void shutdown() override;
  std::unique_ptr<WebEnginePage> makePage(std::weak_ptr<WebEnginePageClient> client, int width, int height) override;
  int loadsInFlight() const override { return loadsInFlight_; }

  // For the pages.
  bool isRunning() const { return running_; }
  const WebEngineServices& services() const { return services_; }
  _WebKitWebContext* context() const { return context_; }
  _WebKitSettings* settings() const { return settings_; }
  // Lets the engine look at work our calls just gave it.
  void kick();
  void countLoad(int delta) { loadsInFlight_ += delta; }

 private:
  bool openDisplay(bool privateDisplay);
  void makeContext();

  const WebEngineServices& services_;
  bool running_ = false;
  int loadsInFlight_ = 0;
  std::unique_ptr<PrivateDisplay> display_;
  std::unique_ptr<GLibPump> pump_;
  _WebKitWebContext* context_ = nullptr;
  _WebKitSettings* settings_ = nullptr;
};

}  // namespace kes
