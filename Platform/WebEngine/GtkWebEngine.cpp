#include "Platform/WebEngine/GtkWebEngine.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>

#include "Platform/WebEngine/GLibPump.h"
#include "Platform/WebEngine/GtkWebEnginePage.h"
#include "Platform/WebEngine/PrivateDisplay.h"

namespace kes {

namespace {
constexpr int kDisplayWidth = 1024;
constexpr int kDisplayHeight = 768;
}  // namespace

GtkWebEngine::GtkWebEngine(const WebEngineServices& services) : services_(services) {}

GtkWebEngine::~GtkWebEngine() = default;

bool GtkWebEngine::openDisplay(bool privateDisplay) {
  const char* given = std::getenv("DISPLAY");
  if (privateDisplay || !given || !*given) {
    display_ = std::make_unique<PrivateDisplay>(services_.log);
    if (!display_->start(kDisplayWidth, kDisplayHeight)) return false;
    // The engine's web process inherits the display and its cookie from our environment.
    ::setenv("DISPLAY", display_->name().c_str(), 1);
    ::setenv("XAUTHORITY", display_->authorityFile().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    gdk_set_allowed_backends("x11");
  }
  // Nothing here speaks to an accessibility bus; without one the toolkit only warns.
  ::setenv("NO_AT_BRIDGE", "1", 0);
  return gtk_init_check(nullptr, nullptr);
}

void GtkWebEngine::makeContext() {
  // Cookies, caches and storage live in memory and end with the run.
  context_ = webkit_web_context_new_ephemeral();
  webkit_web_context_set_sandbox_enabled(context_, TRUE);
  webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  webkit_web_context_set_spell_checking_enabled(context_, FALSE);

  settings_ = webkit_settings_new();
  webkit_settings_set_enable_javascript(settings_, TRUE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings_, FALSE);
  webkit_settings_set_javascript_can_access_clipboard(settings_, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(settings_, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings_, FALSE);
  webkit_settings_set_allow_modal_dialogs(settings_, FALSE);
  webkit_settings_set_enable_developer_extras(settings_, FALSE);
  webkit_settings_set_enable_write_console_messages_to_stdout(settings_, FALSE);
  webkit_settings_set_enable_webgl(settings_, FALSE);
  webkit_settings_set_enable_webaudio(settings_, FALSE);
  webkit_settings_set_enable_media_stream(settings_, FALSE);
  webkit_settings_set_enable_webrtc(settings_, FALSE);
  webkit_settings_set_enable_page_cache(settings_, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings_, FALSE);
  webkit_settings_set_hardware_acceleration_policy(settings_, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  // Our pages are Chinese; a page that names no charset is read as UTF-8.
  webkit_settings_set_default_charset(settings_, "utf-8");
}

bool GtkWebEngine::start(bool privateDisplay) {
  if (running_) return true;
  if (!openDisplay(privateDisplay)) {
    display_.reset();
    return false;
  }
  makeContext();
  pump_ = std::make_unique<GLibPump>(services_.post);
  running_ = true;
  return true;
}

std::unique_ptr<WebEnginePage> GtkWebEngine::makePage(std::weak_ptr<WebEnginePageClient> client, int width,
                                                      int height) {
  if (!running_) return nullptr;
  return std::make_unique<GtkWebEnginePage>(*this, std::move(client), width, height);
}

void GtkWebEngine::kick() {
  if (pump_) pump_->kick();
}

void GtkWebEngine::shutdown() {
  running_ = false;
  pump_.reset();
  // The toolkit keeps its connection; it is never served again, so the
  // display going away is not noticed.
  display_.reset();
}

}  // namespace kes

extern "C" __attribute__((visibility("default"))) kes::WebEngineBackend* kesMakeWebEngineBackend(
    const kes::WebEngineServices* services) {
  static kes::GtkWebEngine* engine = new kes::GtkWebEngine(*services);
  return engine;
}
