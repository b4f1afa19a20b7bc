/*
 * Puts an off-screen browser page behind a view: loads go to the page, its reports come back
 * through the client methods and are passed to the delegate, and draw() paints its latest frame.
 * The page is made by the first load of a web address. loading_ and load_ decide which reports
 * still count, so stopped or replaced loads end silently. Touches follow one finger, which either
 * clicks or scrolls.
 */
#include "Platform/Net/WebView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/WebEngine.h"
#include "Platform/UIKit/Touch.h"

namespace kes {

namespace {

// Marks failures raised by the view itself, so they pass through the same tag check in
// pageFailed() as the engine's.
constexpr unsigned kOwnFailure = ~0u;   // a load tag the engine never gives

WebView::AlertHandler& alertHandler() {
  static WebView::AlertHandler handler = [](const std::string& message) { Log::line("web page alert: " + message); };
  return handler;
}
WebView::ConfirmHandler& confirmHandler() {
  static WebView::ConfirmHandler handler = [](const std::string& message) {
    Log::line("web page confirmation declined: " + message);
    return false;
  };
  return handler;
}

}  // namespace

WebView::WebView() : WebView(Rect()) {}

WebView::WebView(const Rect& frame) : View(frame) { setBackgroundColor(Color::whiteColor()); }

WebView::~WebView() = default;

void WebView::setScriptDialogHandlers(AlertHandler alert, ConfirmHandler confirm) {
  alertHandler() = std::move(alert);
  confirmHandler() = std::move(confirm);
}

void WebView::setScalesPageToFit(bool scales) {
  scalesPageToFit_ = scales;
  if (page_) page_->setFitsWidth(scales);
}

// Makes the page on first need. It uses shared_from_this(), so the view must already be owned by a
// shared_ptr. Sizes are rounded and raised to at least 1: a view 0.4 wide rounds to 0 and gets a
// page 1 pixel wide.
bool WebView::ensurePage() {
  if (page_) return true;
  if (!WebEngine::shared().start()) return false;
  std::weak_ptr<WebEnginePageClient> client = std::static_pointer_cast<WebView>(shared_from_this());
  const Size size = bounds().size;
  page_ = WebEngine::shared().makePage(client, std::max(1, int(std::lround(size.width))),
                                       std::max(1, int(std::lround(size.height))));
  if (!page_) return false;
  // Passes on a setting that may have been made before there was a page to receive it.
  page_->setFitsWidth(scalesPageToFit_);
  return true;
}

void WebView::loadRequest(const std::string& url) {
  stopLoading();
  url_ = url;
  title_.clear();
  loading_ = true;
  // The delegate may let go of the view inside its callback; this reference keeps the object alive
  // until the method returns.
  auto keep = shared_from_this();
  if (!HttpRequest::isWebAddress(url)) {
    reportFailure(HttpError::make(HttpErrorCode::InvalidAddress, url));
  } else if (!ensurePage()) {
    reportFailure(HttpError::make(HttpErrorCode::Other, "no web engine"));
  } else {
    load_ = page_->load(url);
  }
  if (auto d = webDelegate_.lock()) d->webViewDidStartLoad(*this);
}

// Queues the failure so that loadRequest() can first tell the delegate that the load started. When
// the task runs, pageFailed() ignores it if loading was stopped or a load with another tag has
// taken over; the weak pointer covers a view that is gone.
void WebView::reportFailure(const HttpError& error) {
  // Reported on a later turn, as the engine's reports are.
  const unsigned load = load_ = kOwnFailure;
  std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(shared_from_this());
  RunLoop::main().post([weak, load, error] {
    if (auto self = weak.lock()) self->pageFailed(load, error);
  });
}

void WebView::stopLoading() {
  if (!loading_) return;
  // Cleared before the page is told to stop, so a finished or failed report of this load is
  // dropped from here on.
  loading_ = false;
  if (page_) page_->stop();
  load_ = 0;
}

void WebView::reload() {
  if (!url_.empty()) loadRequest(url_);
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) const {
  return script == "document.title" ? title_ : std::string();
}

// Takes the tag without comparing it, because a navigation the page starts itself has one the view
// has not seen. Later reports are then matched against that navigation.
void WebView::pageStarted(unsigned load) {
  load_ = load;
  loading_ = true;
  title_.clear();
  auto keep = shared_from_this();
  if (auto d = webDelegate_.lock()) d->webViewDidStartLoad(*this);
}

void WebView::pageFinished(unsigned load, const std::string& title) {
  if (!loading_ || load != load_) return;
  loading_ = false;
  title_ = title;
  auto keep = shared_from_this();
  if (auto d = webDelegate_.lock()) d->webViewDidFinishLoad(*this);
}

void WebView::pageFailed(unsigned load, const HttpError& error) {
  if (!loading_ || load != load_) return;
  loading_ = false;
  auto keep = shared_from_this();
  if (auto d = webDelegate_.lock()) d->webViewDidFailLoadWithError(*this, error);
}

void WebView::pageRedrawn() { setNeedsDisplay(); }

void WebView::pageAlert(const std::string& message) { alertHandler()(message); }

bool WebView::pageConfirm(const std::string& message) { return confirmHandler()(message); }

bool WebView::pageShouldFollowLink(const std::string& url) {
  auto keep = shared_from_this();
  auto d = webDelegate_.lock();
  // Without a delegate the link is followed.
  return !d || d->webViewShouldStartLoadWithRequest(*this, url, WebViewNavigationType::LinkClicked);
}

void WebView::draw(Canvas& canvas, const Rect&) {
  if (!page_) return;
  // copyFrame() makes a new picture on each call, so it is asked for only after a change; other
  // redraws reuse frame_.
  if (page_->frameChanged()) frame_ = Image::adoptSurface(page_->copyFrame());
  if (!frame_.isNull()) canvas.drawImageAtPoint(frame_, {0, 0});
}

void WebView::boundsSizeDidChange() {
  if (page_) page_->resize(int(std::lround(bounds().size.width)), int(std::lround(bounds().size.height)));
  setNeedsDisplay();
}

void WebView::touchesBegan(const TouchSet& touches, const Event&) {
  // One finger is tracked at a time; others are ignored until it ends or is cancelled.
  if (touches.empty() || touch_) return;
  touch_ = touches.front();
  touchStart_ = touchLast_ = touch_->locationInView(this);
  dragging_ = false;
}

void WebView::touchesMoved(const TouchSet& touches, const Event&) {
  if (!touch_ || std::find(touches.begin(), touches.end(), touch_) == touches.end()) return;
  const Point at = touch_->locationInView(this);
  // The distance must exceed 10: moving by (6, 8) is exactly 10 and can still click, (7, 8) is
  // about 10.6 and drags. touchLast_ stays at the start until then, so the first scroll covers the
  // whole distance moved.
  if (!dragging_ && std::hypot(at.x - touchStart_.x, at.y - touchStart_.y) > kDragDistance) dragging_ = true;
  if (!dragging_) return;
  // The page follows the finger: dragging up shows what lies below.
  if (page_) page_->scroll(touchLast_.x - at.x, touchLast_.y - at.y);
  touchLast_ = at;
}

void WebView::touchesEnded(const TouchSet& touches, const Event&) {
  if (!touch_ || std::find(touches.begin(), touches.end(), touch_) == touches.end()) return;
  const Point at = touch_->locationInView(this);
  touch_.reset();
  if (dragging_) {
    // Scrolls by what is left since the last move, and returns so that a drag does not also click.
    if (page_) page_->scroll(touchLast_.x - at.x, touchLast_.y - at.y);
    return;
  }
  // A finger lifted outside the view clicks nothing.
  if (page_ && bounds().contains(at)) page_->click(at.x, at.y);
}

void WebView::touchesCancelled(const TouchSet&, const Event&) { touch_.reset(); }

}  // namespace kes
