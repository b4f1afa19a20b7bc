/*
 * Runs one web view in an offscreen window for a client that deals in numbered loads, copied
 * frames and pointer input. load() raises load_, and the engine's signals then move the load
 * through loading_, started_ and failedByUs_ until titleEvaluated() reports its end or failLoad()
 * its failure. Reports go out through post(); script answers carry alive_ and the load number, so
 * that one for a page that is gone or a load that was replaced is dropped. Damage marks the
 * picture stale, and copyFrame() fetches it when the client asks.
 */
#include "Platform/WebEngine/GtkWebEnginePage.h"

#include <cairo.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Platform/WebEngine/GtkWebEngine.h"

namespace kes {

namespace {

constexpr double kPixelsPerScrollStep = 40;   // the engine's length of one smooth-scroll step

std::string schemeOf(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos) return {};
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return scheme;
}

bool isWebScheme(const std::string& url) {
  const std::string scheme = schemeOf(url);
  return scheme == "http" || scheme == "https";
}

// Frames and documents a web page may make of its own inside its http page.
bool isPageScheme(const std::string& url) {
  const std::string scheme = schemeOf(url);
  return isWebScheme(url) || scheme == "about" || scheme == "data" || scheme == "blob";
}

// The detail counts in the default case alone: Other with "HTTP status 404" reads "The request
// failed: HTTP status 404".
HttpError pageError(HttpErrorCode code, const std::string& detail = {}) {
  switch (code) {
    case HttpErrorCode::ConnectionFailure: return {code, HttpError::connectionFailureText()};
    case HttpErrorCode::TimedOut: return {code, HttpError::timedOutText()};
    default: return {code, "The request failed" + (detail.empty() ? std::string() : ": " + detail)};
  }
}

// Carries the page to an engine callback that may come after the page is gone.
struct PageRef {
  // Test this before touching page, which dangles once the destructor has reset alive_; then
  // compare load with the page's load_ to drop answers meant for an earlier load.
  std::weak_ptr<int> alive;
  GtkWebEnginePage* page;
  unsigned load;
};

}  // namespace

// After the engine's shutdown its display may be gone: the toolkit is left alone.
bool GtkWebEnginePage::engineRuns() const { return engine_.isRunning(); }

void GtkWebEnginePage::log(const std::string& line) const { engine_.services().log(line); }

// Tells the engine of real changes only, so that each +1 is matched by one -1. A load() over a
// running load leaves the count as it was.
void GtkWebEnginePage::setLoading(bool loading) {
  if (loading == loading_) return;
  loading_ = loading;
  engine_.countLoad(loading ? 1 : -1);
}

// The engine's signals, turned into the page's reports.
struct GtkWebEnginePage::Signals {
  static void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* page = static_cast<GtkWebEnginePage*>(data);
    if (event == WEBKIT_LOAD_STARTED && page->loading_ && !page->started_) {
      page->started_ = true;   // ours: what ends before this belonged to the load it replaced
    } else if (event == WEBKIT_LOAD_STARTED && !page->loading_) {
      // A navigation of the page's own (a link, a script): a new load.
      ++page->load_;
      page->setLoading(true);
      page->started_ = true;
      page->failedByUs_ = false;
      page->armWatchdog();
      const unsigned load = page->load_;
      std::weak_ptr<int> alive = page->alive_;
      page->post([page, alive, load](WebEnginePageClient& client) {
        // A stop or a newer load since then leaves this start nobody's.
        if (alive.lock() && page->load_ == load && page->loading_) client.pageStarted(load);
      });
    } else if (event == WEBKIT_LOAD_FINISHED && page->loading_ && page->started_ && !page->failedByUs_) {
      page->finishLoad();
    }
  }

  static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
    auto* page = static_cast<GtkWebEnginePage*>(data);
    // Failures before our start belong to the load that was replaced, and after stop() or
    // failLoad() there is no load left to fail.
    if (!page->loading_ || !page->started_ || page->failedByUs_) return TRUE;
    if (error && g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) {
      // Replaced by a navigation of the page's own; that one reports.
      return TRUE;
    }
    // The engine's own refusals name their reason; everything else is the network's.
    const bool refused = error && (error->domain == WEBKIT_POLICY_ERROR || error->domain == WEBKIT_PLUGIN_ERROR);
    page->failLoad(refused ? pageError(HttpErrorCode::Other, error->message)
                           : pageError(HttpErrorCode::ConnectionFailure));
    return TRUE;   // no error page of the engine's own
  }

  static void processEnded(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data) {
    auto* page = static_cast<GtkWebEnginePage*>(data);
    page->log(reason == WEBKIT_WEB_PROCESS_CRASHED ? "web view: the page's process crashed"
                                                   : "web view: the page's process ended");
    // copyFrame() returns null from now until load() clears frameLost_; the pageRedrawn report
    // below tells the client to look again.
    page->frameLost_ = true;
    page->frameStale_ = true;
    if (page->loading_) page->failLoad(pageError(HttpErrorCode::Other, "the page's process ended"));
    page->post([](WebEnginePageClient& client) { client.pageRedrawn(); });
  }

  static gboolean scriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
    auto* page = static_cast<GtkWebEnginePage*>(data);
    const std::string message = webkit_script_dialog_get_message(dialog);
    switch (webkit_script_dialog_get_dialog_type(dialog)) {
      case WEBKIT_SCRIPT_DIALOG_ALERT:
        page->post([message](WebEnginePageClient& client) { client.pageAlert(message); });
        break;
      case WEBKIT_SCRIPT_DIALOG_CONFIRM: {
        auto client = page->client_.lock();
        // The script waits for this answer, so the client is asked directly and not through
        // post(). With no client left the answer is no.
        webkit_script_dialog_confirm_set_confirmed(dialog, client && client->pageConfirm(message));
        break;
      }
      case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
        webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);   // leaving is never held up
        break;
      case WEBKIT_SCRIPT_DIALOG_PROMPT:
        break;   // unanswered: the page gets null
    }
    return TRUE;
  }

  static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                               gpointer data) {
    auto* page = static_cast<GtkWebEnginePage*>(data);
    // Sorted out first: the cast below fits the navigation and new-window types, not a response.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return page->decideResponse(WEBKIT_RESPONSE_POLICY_DECISION(decision));
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    const std::string url = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const bool link = webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
    auto client = page->client_.lock();
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      // No windows of its own: a link meant for one opens here.
      webkit_policy_decision_ignore(decision);
      // A script that opens a window gets nothing; a clicked http or https link is loaded in this
      // view if the client agrees or is gone.
      if (link && isWebScheme(url) && (!client || client->pageShouldFollowLink(url))) page->navigate(url);
      return TRUE;
    }
    // The scheme test covers scripts and redirects too, the client's say link clicks alone. A
    // "mailto:" link is dropped without asking the client.
    if (!isPageScheme(url) || (link && client && !client->pageShouldFollowLink(url))) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    webkit_policy_decision_use(decision);
    return TRUE;
  }

  static gboolean permission(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
    webkit_permission_request_deny(request);
    return TRUE;
  }
  // Serves both enter-fullscreen and print: TRUE counts the request as handled, so the engine does
  // nothing more.
  static gboolean refuse(WebKitWebView*, gpointer) { return TRUE; }
  static gboolean noContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer) {
    return TRUE;
  }
  static gboolean noFileChooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer) {
    webkit_file_chooser_request_cancel(request);
    return TRUE;
  }
  static GtkWidget* noWindow(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

  // One report stands for any number of repaints: after the first damage the rest are silent until
  // copyFrame() clears frameStale_. FALSE lets the window's own handling go on.
  static gboolean damaged(GtkWidget*, GdkEvent*, gpointer data) {
    auto* page = static_cast<GtkWebEnginePage*>(data);
    const bool wasStale = page->frameStale_;
    page->frameStale_ = true;
    if (!wasStale) page->post([](WebEnginePageClient& client) { client.pageRedrawn(); });
    return FALSE;
  }

  static gboolean watchdogFired(gpointer data) {
    auto* page = static_cast<GtkWebEnginePage*>(data);
    // Returning G_SOURCE_REMOVE ends this source, so its id is cleared first; otherwise
    // disarmWatchdog(), called from failLoad(), would remove it as well.
    page->watchdog_ = 0;
    if (page->loading_) {
      page->log("web view: the page did not load in time");
      // Failing comes before ending the process: processEnded() then finds loading_ false and
      // reports no second failure.
      page->failLoad(pageError(HttpErrorCode::TimedOut));
      // A page that hangs its process (a script that never ends) must not keep it.
      webkit_web_view_terminate_web_process(page->view_);
    }
    return G_SOURCE_REMOVE;
  }

  // Ends a successful load. If the script failed or gave no string, the title the view knows is
  // used instead.
  static void titleEvaluated(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<PageRef> ref(static_cast<PageRef*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    std::string title;
    if (value && jsc_value_is_string(value)) {
      gchar* text = jsc_value_to_string(value);
      title = text ? text : "";
      g_free(text);
    } else if (const gchar* known = webkit_web_view_get_title(WEBKIT_WEB_VIEW(source))) {
      title = known;
    }
    if (value) g_object_unref(value);
    if (error) g_error_free(error);
    // alive must be tested before the pointer is used. The next test drops answers that come after
    // a stop, a newer load or the time limit.
    if (!ref->alive.lock()) return;
    GtkWebEnginePage* page = ref->page;
    if (page->load_ != ref->load || !page->loading_ || page->failedByUs_) return;
    page->setLoading(false);
    page->disarmWatchdog();
    const unsigned load = ref->load;
    page->post([load, title](WebEnginePageClient& client) { client.pageFinished(load, title); });
  }

  // Shrinks a page wider than the view: content of 1280 in a view of 640 gets zoom 0.5, and 0.1 is
  // the least. loading_ is not asked for, since the title may have come first and ended the load.
  static void widthEvaluated(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<PageRef> ref(static_cast<PageRef*>(data));
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
    const double width = value && jsc_value_is_number(value) ? jsc_value_to_double(value) : 0;
    if (value) g_object_unref(value);
    if (!ref->alive.lock() || ref->page->load_ != ref->load) return;
    GtkWebEnginePage* page = ref->page;
    if (std::isfinite(width) && width > page->width_)
      webkit_web_view_set_zoom_level(page->view_, std::max(0.1, page->width_ / width));
  }
};

GtkWebEnginePage::GtkWebEnginePage(GtkWebEngine& engine, std::weak_ptr<WebEnginePageClient> client, int width,
                                   int height)
    : engine_(engine), client_(std::move(client)), alive_(std::make_shared<int>(0)), width_(width), height_(height) {
  window_ = gtk_offscreen_window_new();
  widget_ = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", engine.context(), "settings",
                                    engine.settings(), nullptr));
  view_ = WEBKIT_WEB_VIEW(widget_);
  gtk_widget_set_size_request(widget_, width_, height_);
  gtk_container_add(GTK_CONTAINER(window_), widget_);
  gtk_widget_show_all(window_);

  // The handlers get a bare pointer to the page, so the destructor must disconnect them. Damage is
  // watched on the window, whose surface copyFrame() reads.
  g_signal_connect(view_, "load-changed", G_CALLBACK(Signals::loadChanged), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(Signals::loadFailed), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(Signals::processEnded), this);
  g_signal_connect(view_, "script-dialog", G_CALLBACK(Signals::scriptDialog), this);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(Signals::decidePolicy), this);
  g_signal_connect(view_, "permission-request", G_CALLBACK(Signals::permission), this);
  g_signal_connect(view_, "context-menu", G_CALLBACK(Signals::noContextMenu), this);
  g_signal_connect(view_, "run-file-chooser", G_CALLBACK(Signals::noFileChooser), this);
  g_signal_connect(view_, "create", G_CALLBACK(Signals::noWindow), this);
  g_signal_connect(view_, "enter-fullscreen", G_CALLBACK(Signals::refuse), this);
  g_signal_connect(view_, "print", G_CALLBACK(Signals::refuse), this);
  g_signal_connect(window_, "damage-event", G_CALLBACK(Signals::damaged), this);
  engine_.kick();
}

GtkWebEnginePage::~GtkWebEnginePage() {
  // Goes first, so that callbacks still pending find no page. The load is then taken off the
  // engine's count even if the engine has shut down.
  alive_.reset();
  setLoading(false);
  if (!engineRuns()) return;
  disarmWatchdog();
  // Disconnected before the load is stopped, or its failure signal could reach a page being
  // destroyed. Destroying the window takes the view along.
  g_signal_handlers_disconnect_by_data(view_, this);
  g_signal_handlers_disconnect_by_data(window_, this);
  webkit_web_view_stop_loading(view_);
  gtk_widget_destroy(window_);
  engine_.kick();
}

// Holds the client weakly, so a report to one that is gone is dropped. The page is not checked: a
// report that uses it must carry alive_, as in loadChanged().
void GtkWebEnginePage::post(std::function<void(WebEnginePageClient&)> report) {
  std::weak_ptr<WebEnginePageClient> client = client_;
  engine_.services().post([client, report = std::move(report)] {
    if (auto c = client.lock()) report(*c);
  });
}

// Returns the number that this load's reports carry. Raising load_ at once makes script answers
// still due for the earlier load stale.
unsigned GtkWebEnginePage::load(const std::string& url) {
  ++load_;
  frameLost_ = false;
  if (!engineRuns()) {
    failLoad(pageError(HttpErrorCode::Other, "no web engine"));
    return load_;
  }
  setLoading(true);
  // Reset before the engine is asked, since a running load that gets replaced ends with signals of
  // its own; while started_ is false they are ignored.
  started_ = false;
  failedByUs_ = false;
  webkit_web_view_set_zoom_level(view_, 1.0);
  webkit_web_view_load_uri(view_, url.c_str());
  armWatchdog();
  engine_.kick();
  return load_;
}

// Posted because decidePolicy() calls it from inside the engine's signal. load_ is left alone:
// loadChanged() numbers the load when it starts with none in flight.
void GtkWebEnginePage::navigate(const std::string& url) {
  std::weak_ptr<int> alive = alive_;
  engine_.services().post([this, alive, url] {
    if (!alive.lock()) return;
    webkit_web_view_load_uri(view_, url.c_str());
    engine_.kick();
  });
}

void GtkWebEnginePage::stop() {
  if (!loading_) return;
  // Cleared before the engine is told, so the cancellation it signals is not taken for a failure.
  // The client gets no report of a stop.
  setLoading(false);
  ++load_;   // whatever is still on its way belongs to no load
  if (!engineRuns()) return;
  disarmWatchdog();
  webkit_web_view_stop_loading(view_);
  engine_.kick();
}

// Both scripts are answered later, and each callback frees its own PageRef. loading_ and the
// watchdog stay set meanwhile, so a page whose script hangs still runs into the time limit.
void GtkWebEnginePage::finishLoad() {
  webkit_web_view_evaluate_javascript(view_, "document.title", -1, nullptr, nullptr, nullptr, Signals::titleEvaluated,
                                      new PageRef{alive_, this, load_});
  if (fitsWidth_)
    webkit_web_view_evaluate_javascript(view_, "document.documentElement.scrollWidth", -1, nullptr, nullptr, nullptr,
                                        Signals::widthEvaluated, new PageRef{alive_, this, load_});
  engine_.kick();
}

// The number is copied now, so the report names the load that failed even if another begins before
// delivery. Signals the engine still sends for this load find loading_ false.
void GtkWebEnginePage::failLoad(const HttpError& error) {
  setLoading(false);
  failedByUs_ = true;
  disarmWatchdog();
  const unsigned load = load_;
  post([load, error](WebEnginePageClient& client) { client.pageFailed(load, error); });
}

// Frames and other parts are judged by type alone, so one with status 404 can still be shown. The
// main document must also have a status from 200 to 299, or the load fails here with the reason.
int GtkWebEnginePage::decideResponse(WebKitResponsePolicyDecision* decision) {
  const bool main = webkit_response_policy_decision_is_main_frame_main_resource(decision);
  WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
  const unsigned status = webkit_uri_response_get_status_code(response);
  const bool supported = webkit_response_policy_decision_is_mime_type_supported(decision);
  if (!main) {
    if (supported) webkit_policy_decision_use(WEBKIT_POLICY_DECISION(decision));
    else webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
    return TRUE;
  }
  if (status < 200 || status > 299 || !supported) {
    webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
    if (loading_)
      failLoad(pageError(HttpErrorCode::Other, status < 200 || status > 299 ? "HTTP status " + std::to_string(status)
                                                                                   : "not a page"));
    return TRUE;
  }
  webkit_policy_decision_use(WEBKIT_POLICY_DECISION(decision));
  return TRUE;
}

// Turns seconds into milliseconds, held between 1 ms and one hour: 30 gives 30000, 0 gives 1, 5000
// gives 3600000. A timer still running is removed first, so the page has one at most.
void GtkWebEnginePage::armWatchdog() {
  disarmWatchdog();
  const double ms = std::clamp(engine_.services().loadTimeLimit() * 1000, 1.0, 3600.0 * 1000);
  watchdog_ = g_timeout_add(guint(ms), Signals::watchdogFired, this);
}

void GtkWebEnginePage::disarmWatchdog() {
  if (watchdog_) g_source_remove(watchdog_);
  watchdog_ = 0;
}

void GtkWebEnginePage::resize(int width, int height) {
  if ((width == width_ && height == height_) || !engineRuns()) return;
  // Zero and negative sizes become 1, since gtk_window_resize() takes positive sizes.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  gtk_widget_set_size_request(widget_, width_, height_);
  gtk_window_resize(GTK_WINDOW(window_), width_, height_);
  frameStale_ = true;
  engine_.kick();
}

// The caller owns the returned image and must destroy it; null means there is nothing to show.
// frameStale_ is cleared even then, so that the next damage is reported again.
_cairo_surface* GtkWebEnginePage::copyFrame() {
  frameStale_ = false;
  if (!engineRuns() || frameLost_) return nullptr;
  cairo_surface_t* drawn = gtk_offscreen_window_get_surface(GTK_OFFSCREEN_WINDOW(window_));
  if (!drawn) return nullptr;
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  cairo_t* cr = cairo_create(copy);
  // White goes underneath so that see-through parts of the page do not stay transparent in the
  // copy.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_surface(cr, drawn, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(copy);
  return copy;
}

// GdkEvent is a union, so each branch must fill the member that fits the type.
void GtkWebEnginePage::sendButton(int type, double x, double y) {
  GdkWindow* target = gtk_widget_get_window(widget_);
  if (!target) return;
  GdkEvent* event = gdk_event_new(GdkEventType(type));
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(widget_)));
  gdk_event_set_device(event, pointer);
  gdk_event_set_source_device(event, pointer);
  if (type == GDK_MOTION_NOTIFY) {
    // gdk_event_free() drops a reference to the window, so the event needs its own.
    event->motion.window = GDK_WINDOW(g_object_ref(target));
    event->motion.time = GDK_CURRENT_TIME;
    event->motion.x = event->motion.x_root = x;
    event->motion.y = event->motion.y_root = y;
  } else {
    event->button.window = GDK_WINDOW(g_object_ref(target));
    event->button.time = GDK_CURRENT_TIME;
    event->button.x = event->button.x_root = x;
    event->button.y = event->button.y_root = y;
    event->button.button = 1;
    // The state tells of the moment before the event: button 1 is down before a release and up
    // before a press.
    event->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
  }
  gtk_widget_event(widget_, event);
  gdk_event_free(event);
}

void GtkWebEnginePage::click(double x, double y) {
  if (!engineRuns()) return;
  // The pointer moves there first, so that the page sees it over the target before the press.
  sendButton(GDK_MOTION_NOTIFY, x, y);
  sendButton(GDK_BUTTON_PRESS, x, y);
  sendButton(GDK_BUTTON_RELEASE, x, y);
  engine_.kick();
}

void GtkWebEnginePage::scroll(double dx, double dy) {
  if (!engineRuns() || (dx == 0 && dy == 0)) return;
  GdkWindow* target = gtk_widget_get_window(widget_);
  if (!target) return;
  GdkEvent* event = gdk_event_new(GDK_SCROLL);
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(widget_)));
  gdk_event_set_device(event, pointer);
  gdk_event_set_source_device(event, pointer);
  event->scroll.window = GDK_WINDOW(g_object_ref(target));
  event->scroll.time = GDK_CURRENT_TIME;
  // The event is placed at the middle of the view, (320, 240) at 640 by 480, so what lies there
  // takes the scroll.
  event->scroll.x = event->scroll.x_root = width_ / 2.0;
  event->scroll.y = event->scroll.y_root = height_ / 2.0;
  event->scroll.direction = GDK_SCROLL_SMOOTH;
  // A dy of 120 becomes 3 steps, and -20 becomes -0.5.
  event->scroll.delta_x = dx / kPixelsPerScrollStep;
  event->scroll.delta_y = dy / kPixelsPerScrollStep;
  gtk_widget_event(widget_, event);
  gdk_event_free(event);
  engine_.kick();
}

}  // namespace kes
