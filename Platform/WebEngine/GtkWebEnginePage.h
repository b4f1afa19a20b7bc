// A WebEnginePage on WebKitGTK: a WebKitWebView in an offscreen window of
// its own, its signals turned into the client's reports, its frames copied
// from the offscreen window when it was damaged, input sent as the
// toolkit's pointer events. Part of the web engine's module. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Net/WebEnginePage.h"

struct _GtkWidget;
struct _WebKitWebView;
struct _WebKitResponsePolicyDecision;

namespace kes {

class GtkWebEngine;

class GtkWebEnginePage : public WebEnginePage {
 public:
  GtkWebEnginePage(GtkWebEngine& engine, std::weak_ptr<WebEnginePageClient> client, int width, int height);
  ~GtkWebEnginePage() override;
  GtkWebEnginePage(const GtkWebEnginePage&) = delete;
  GtkWebEnginePage& operator=(const GtkWebEnginePage&) = delete;

  unsigned load(const std::string& url) override;
  void stop() override;
  bool isLoading() const override { return loading_; }
  void resize(int width, int height) override;
  void setFitsWidth(bool fits) override { fitsWidth_ = fits; }
  bool frameChanged() const override { return frameStale_; }
  _cairo_surface* copyFrame() override;
  void click(double x, double y) override;
  void scroll(double dx, double dy) override;

 private:
  struct Signals;
  friend struct Signals;

  bool engineRuns() const;
  void post(std::function<void(WebEnginePageClient&)> report);
  void log(const std::string& line) const;
  void setLoading(bool loading);
  void navigate(const std::string& url);
  int decideResponse(_WebKitResponsePolicyDecision* decision);
  void finishLoad();
  void failLoad(const HttpError& error);
  void armWatchdog();
  void disarmWatchdog();
  void sendButton(int type, double x, double y);

  GtkWebEngine& engine_;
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
  bool frameLost_ = false;             // the web process died: nothing to show
  int width_;
  int height_;
};

}  // namespace kes
