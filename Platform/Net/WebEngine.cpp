/*
 * Loads the browser engine's module on demand, hands it the main loop, the log and the load time
 * limit as services, and passes page requests on to the backend it returns. start() must succeed
 * before makePage() gives a page. tried_ and ended_ make both a failed start and a shutdown final
 * for the process.
 */
#include "Platform/Net/WebEngine.h"

#include <dlfcn.h>

#include <cstdlib>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

namespace kes {

namespace {

bool& privateDisplayWanted() {
  static bool wanted = false;
  return wanted;
}

double& timeLimit() {
  static double seconds = 30;
  return seconds;
}

}  // namespace

double WebEnginePage::loadTimeLimit() { return timeLimit(); }
void WebEnginePage::setLoadTimeLimit(double seconds) { timeLimit() = seconds; }

WebEngine& WebEngine::shared() {
  // Allocated and not deleted, so the exit handler set in start() and the module's pointer to
  // services_ stay valid to the end.
  static WebEngine* engine = new WebEngine();
  return *engine;
}

void WebEngine::usePrivateDisplay(bool use) { privateDisplayWanted() = use; }

bool WebEngine::start() {
  if (running_) return true;
  if (tried_ || ended_) return false;
  // Set before the first step that can fail: later calls then return false at once instead of
  // loading and logging again.
  tried_ = true;
  // Loaded for good: the engine's threads and handlers stay until the end.
  void* module = ::dlopen(KES_WEB_ENGINE_MODULE, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  auto* make = module ? reinterpret_cast<decltype(&kesMakeWebEngineBackend)>(::dlsym(module, "kesMakeWebEngineBackend"))
                      : nullptr;
  if (!make) {
    const char* why = ::dlerror();
    Log::line(std::string("web engine: cannot load its module: ") + (why ? why : "no entry point"));
    return false;
  }
  services_.post = [](std::function<void()> work) { RunLoop::main().post(std::move(work)); };
  services_.log = [](const std::string& line) { Log::line(line); };
  services_.loadTimeLimit = [] { return WebEnginePage::loadTimeLimit(); };
  backend_ = make(&services_);
  // The display choice is read here, so usePrivateDisplay() has an effect only before the first
  // start().
  if (!backend_ || !backend_->start(privateDisplayWanted())) {
    Log::line("web engine: no display to draw pages on");
    return false;
  }
  running_ = true;
  // The pump's thread posts to the main loop: it must end before the loop
  // does at the process's exit.
  std::atexit([] { WebEngine::shared().shutdown(); });
  return true;
}

std::unique_ptr<WebEnginePage> WebEngine::makePage(std::weak_ptr<WebEnginePageClient> client, int width, int height) {
  if (!running_) return nullptr;
  return backend_->makePage(std::move(client), width, height);
}

// May run twice, from an explicit call and again at exit; ended_ makes the second do nothing. It
// is set even if the engine never ran, which blocks a later start().
void WebEngine::shutdown() {
  if (ended_) return;
  ended_ = true;
  if (running_) backend_->shutdown();
  running_ = false;
}

}  // namespace kes
