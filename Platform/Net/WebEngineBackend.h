// What the core and the web engine's module share. The engine and its
// toolkit are large: they live in a module of their own that is loaded
// only when the first page loads, so a launch that shows no page neither
// maps nor initialises them. The module uses nothing of ours but this
// header: it reaches the main loop and the log through the services it is
// given. Main thread only (post() excepted).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Net/WebEnginePage.h"

namespace kes {

struct WebEngineServices {
  std::function<void(std::function<void()>)> post;   // onto the main loop, from any thread
  std::function<void(const std::string&)> log;
  std::function<double()> loadTimeLimit;              // seconds, read at each load
};

class WebEngineBackend {
 public:
  virtual ~WebEngineBackend() = default;
  // Opens the display (a private one when asked, or when the process has
  // none) and the engine; false when it cannot.
  virtual bool start(bool privateDisplay) = 0;
  // Ends the pump and the private display; pages made before are inert.
  virtual void shutdown() = 0;
  virtual std::unique_ptr<WebEnginePage> makePage(std::weak_ptr<WebEnginePageClient> client, int width,
                                                  int height) = 0;
  // Loads of every page that have begun and not yet been reported.
  virtual int loadsInFlight() const = 0;
};

}  // namespace kes

// The module's one entry point; the services outlive the backend.
extern "C" kes::WebEngineBackend* kesMakeWebEngineBackend(const kes::WebEngineServices* services);
