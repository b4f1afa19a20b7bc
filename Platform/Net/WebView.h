// A web page in a view, as a browser shows it: the page is laid out, styled
// and run by the browser engine (WebEngine) off screen at the view's size,
// and the view draws its latest frame. A tap clicks the page at that point, a
// drag scrolls it; a link the user follows is first offered to the delegate.
// The page's script alerts and confirmations go to the process-wide dialog
// handlers (the application installs its own). Pages come from outside:
// only http and https addresses load (see WebEnginePage for the rest).
//
// Reports reach the delegate on later turns of the main loop: started (at
// once for loadRequest, and for navigations the page makes itself), then
// finished or failed (a failed connection, a status other than 2xx, a load
// that does not end within WebEnginePage::loadTimeLimit(), the engine's web
// process dying). stopLoading() ends a load without a report. The engine
// starts with the first load. Main thread only; the delegate is not retained.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Graphics/Image.h"
#include "Platform/Net/WebEnginePage.h"
#include "Platform/Net/WebViewDelegate.h"
#include "Platform/UIKit/View.h"

namespace kes {

class WebView : public View, public WebEnginePageClient {
 public:
  // A finger that moves further than this scrolls instead of clicking.
  static constexpr double kDragDistance = 10;

  WebView();
  explicit WebView(const Rect& frame);
  ~WebView() override;

  void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { webDelegate_ = std::move(delegate); }
  std::shared_ptr<WebViewDelegate> delegate() const { return webDelegate_.lock(); }

  void loadRequest(const std::string& url);
  void stopLoading();
  void reload();
  bool isLoading() const { return loading_; }
  const std::string& requestUrl() const { return url_; }   // the page asked for last

  // A page wider than the view is zoomed out to its width.
  bool scalesPageToFit() const { return scalesPageToFit_; }
  void setScalesPageToFit(bool scales);

  // Answers "document.title" (evaluated in the page when it finished
  // loading); other scripts are not run from here and answer "".
  std::string stringByEvaluatingJavaScriptFromString(const std::string& script) const;

  // Script dialogs of every web view; by default they are only logged and a
  // confirmation is declined.
  using AlertHandler = std::function<void(const std::string& message)>;
  using ConfirmHandler = std::function<bool(const std::string& message)>;
  static void setScriptDialogHandlers(AlertHandler alert, ConfirmHandler confirm);

  void draw(Canvas& canvas, const Rect& rect) override;
  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;

 protected:
  void boundsSizeDidChange() override;

 private:
  bool ensurePage();
  void reportFailure(const HttpError& error);

  void pageStarted(unsigned load) override;
  void pageFinished(unsigned load, const std::string& title) override;
  void pageFailed(unsigned load, const HttpError& error) override;
  void pageRedrawn() override;
  void pageAlert(const std::string& message) override;
  bool pageConfirm(const std::string& message) override;
  bool pageShouldFollowLink(const std::string& url) override;

  std::weak_ptr<WebViewDelegate> webDelegate_;
  std::unique_ptr<WebEnginePage> page_;
  Image frame_;             // the page's last frame, copied when it changed
  std::string url_;
  std::string title_;
  unsigned load_ = 0;       // the page's tag of the load we report on
  bool loading_ = false;
  bool scalesPageToFit_ = false;
  std::shared_ptr<Touch> touch_;
  Point touchStart_;
  Point touchLast_;
  bool dragging_ = false;
};

}  // namespace kes
