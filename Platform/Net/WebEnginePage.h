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
// once. Pages are made by WebEngine; the engine's module implements them.
// Main thread only; the client is not retained.
#pragma once

#include <string>

#include "Platform/Net/HttpError.h"

struct _cairo_surface;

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

  virtual ~WebEnginePage() = default;

  // Starts a load and answers its tag.
  virtual unsigned load(const std::string& url) = 0;
  virtual void stop() = 0;
  virtual bool isLoading() const = 0;

  virtual void resize(int width, int height) = 0;
  // Zooms a page wider than the view out until it fits its width.
  virtual void setFitsWidth(bool fits) = 0;

  // Whether the page looks different since the last copyFrame().
  virtual bool frameChanged() const = 0;
  // What the page shows now, a new picture the caller owns; null before
  // anything was drawn or after the web process died.
  virtual _cairo_surface* copyFrame() = 0;

  // Input in the page's pixels.
  virtual void click(double x, double y) = 0;
  virtual void scroll(double dx, double dy) = 0;
};

}  // namespace kes
