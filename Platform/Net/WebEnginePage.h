// One page of the web engine, drawn off screen at the size of its web view:
// loads an address, reports what the page does to its client, hands over
// its latest frame and takes clicks and scrolls. The page is outside input:
// only http and https documents are shown (other schemes, downloads and new
// windows are refused), a main document whose status is not 2xx fails, a
// load that has not finished within loadTimeLimit() fails and its web
// process is ended, and a web process that dies fails the load in flight.
//
// Reports reach the client on later turns of the main loop (never inside the
// engine's own dispatch), each tagged with the load it belongs to, so a
// report of a stopped or replaced load can be told apart. The questions a
// page asks while it runs (a confirmation, following a link) are answered at
// once. Main thread only; the client is not retained.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Graphics/Image.h"
#include "Platform/Net/HttpError.h"

struct _GtkWidget;
struct _WebKitWebView;
struct _WebKitResponsePolicyDecision;

namespace kes {

class WebEnginePageClient {
 public:
  virtual ~WebEnginePageClient() = default;
  virtual void pageStarted(unsigned load) {}
  virtual void pageFinished(unsigned load, const std::string& title) {}
  virtual void pageFailed(unsigned load, const HttpError& error) {}
  virtual void pageRedrawn() {}
  virtual void pageAlert(const std::string& message) {}
  virtual bool pageConfirm(const std::string& message) { return false; }
  // A link the user followed (also one meant for a new window); false keeps the page.
  virtual bool pageShouldFollowLink(const std::string& url) { return true; }
};

class WebEnginePage {
 public:
  // A load that has not finished by then fails (real seconds: the engine's
  // network runs on the real clock whatever clock the program runs on).
  static double loadTimeLimit();
  static void setLoadTimeLimit(double seconds);
  // Loads of every page that have begun and not yet been reported.
  static int loadsInFlight();

  // The engine must be running (WebEngine::start()).
  WebEnginePage(std::weak_ptr<WebEnginePageClient> client, int width, int height);
  ~WebEnginePage();
  WebEnginePage(const WebEnginePage&) = delete;
  WebEnginePage& operator=(const WebEnginePage&) = delete;

  // Starts a load and answers its tag.
  unsigned load(const std::string& url);
  void stop();
  bool isLoading() const { return loading_; }
  unsigned currentLoad() const { return load_; }

  void resize(int width, int height);
  // Zooms a page wider than the view out until it fits its width.
  void setFitsWidth(bool fits) { fitsWidth_ = fits; }

  // What the page shows now; null before anything was drawn or after a crash.
  Image frame();

  // Input in the page's pixels.
  void click(double x, double y);
  void scroll(double dx, double dy);

 private:
  struct Signals;
  friend struct Signals;

  void post(std::function<void(WebEnginePageClient&)> report);
  void setLoading(bool loading);
  void navigate(const std::string& url);
  int decideResponse(_WebKitResponsePolicyDecision* decision);
  void finishLoad();
  void failLoad(const HttpError& error);
  void armWatchdog();
  void disarmWatchdog();
  void sendButton(int type, double x, double y);

  std::weak_ptr<WebEnginePageClient> client_;
  _GtkWidget* window_ = nullptr;
  _GtkWidget* widget_ = nullptr;
  _WebKitWebView* view_ = nullptr;
  std::shared_ptr<int> alive_;        // engine callbacks find the page through this
  unsigned load_ = 0;
  bool loading_ = false;
  bool started_ = false;               // the engine has begun the load in flight
  bool failedByUs_ = false;            // the load already failed (status, time limit)
  unsigned watchdog_ = 0;              // GLib source id
  bool fitsWidth_ = false;
  bool frameStale_ = true;
  Image frame_;
  int width_;
  int height_;
};

}  // namespace kes
