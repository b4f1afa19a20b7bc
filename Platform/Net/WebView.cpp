#include "Platform/Net/WebView.h"

#include <algorithm>

#include "Platform/Foundation/Log.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/ImageLoader.h"

namespace kes {

namespace {

using Kind = HtmlBlock::Kind;

constexpr Color kLinkColor{0.0, 0.33, 0.8, 1};
constexpr Color kTextColor{0.1, 0.1, 0.1, 1};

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

Font fontOf(Kind kind) {
  switch (kind) {
    case Kind::Heading1: return Font::boldSystemFontOfSize(28);
    case Kind::Heading2: return Font::boldSystemFontOfSize(22);
    case Kind::Heading3: return Font::boldSystemFontOfSize(18);
    default: return Font::systemFontOfSize(16);
  }
}

std::string shownText(const HtmlBlock& block) { return block.kind == Kind::ListItem ? "• " + block.text : block.text; }

}  // namespace

// Hands the page request's reports to the view while it lives.
class WebView::Loader : public HttpRequestDelegate {
 public:
  explicit Loader(std::weak_ptr<WebView> view) : view_(std::move(view)) {}
  void requestFinished(const std::shared_ptr<HttpRequest>& request) override {
    if (auto v = view_.lock()) v->pageArrived(request);
  }
  void requestFailed(const std::shared_ptr<HttpRequest>& request) override {
    if (auto v = view_.lock()) v->pageFailed(request);
  }

 private:
  std::weak_ptr<WebView> view_;
};

// The page's content: draws the placed blocks of its web view, which owns it.
class WebView::PageView : public View {
 public:
  explicit PageView(const WebView& owner) : owner_(owner) { setUserInteractionEnabled(false); }
  void draw(Canvas& canvas, const Rect&) override {
    const auto& blocks = owner_.document_.blocks;
    for (const auto& placed : owner_.placed_) {
      const HtmlBlock& block = blocks[placed.block];
      if (block.kind == Kind::Image) {
        canvas.drawImage(owner_.pictures_[placed.block], placed.frame);
        continue;
      }
      const bool link = block.kind == Kind::Link;
      canvas.drawText(shownText(block), placed.frame, fontOf(block.kind), link ? kLinkColor : kTextColor);
      if (link) {
        const double y = placed.frame.origin.y + placed.frame.size.height - 1;
        canvas.strokeLine({placed.frame.origin.x, y}, {placed.frame.origin.x + placed.frame.size.width, y}, kLinkColor, 1);
      }
    }
  }

 private:
  const WebView& owner_;
};

WebView::WebView() : WebView(Rect()) {}

WebView::WebView(const Rect& frame) : ScrollView(frame) {
  setBackgroundColor(Color::whiteColor());
  page_ = std::make_shared<PageView>(*this);
  addSubview(page_);
}

WebView::~WebView() {
  if (request_) request_->cancelWithoutReport();
  cancelPictures();
}

void WebView::setScriptDialogHandlers(AlertHandler alert, ConfirmHandler confirm) {
  alertHandler() = std::move(alert);
  confirmHandler() = std::move(confirm);
}

void WebView::loadRequest(const std::string& url) {
  stopLoading();
  url_ = url;
  if (!loader_) loader_ = std::make_shared<Loader>(std::static_pointer_cast<WebView>(shared_from_this()));
  request_ = HttpRequest::make(url);
  request_->delegate = loader_;
  request_->startAsynchronous();
  auto keep = shared_from_this();
  if (auto d = webDelegate_.lock()) d->webViewDidStartLoad(*this);
}

void WebView::stopLoading() {
  if (!request_) return;
  request_->cancelWithoutReport();
  request_.reset();
}

void WebView::reload() {
  if (!url_.empty()) loadRequest(url_);
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) const {
  return script == "document.title" ? document_.title : std::string();
}

void WebView::pageArrived(const std::shared_ptr<HttpRequest>& request) {
  if (request != request_) return;
  request_.reset();
  auto keep = shared_from_this();
  const int status = request->responseStatusCode();
  if (status < 200 || status > 299) {
    const HttpError error = HttpError::make(HttpErrorCode::Other, "HTTP status " + std::to_string(status));
    if (auto d = webDelegate_.lock()) d->webViewDidFailLoadWithError(*this, error);
    return;
  }
  document_ = HtmlDocument::parse(request->responseString(), request->finalUrl().empty() ? url_ : request->finalUrl());
  showDocument();
  runScriptDialogs();
  if (auto d = webDelegate_.lock()) d->webViewDidFinishLoad(*this);
}

void WebView::pageFailed(const std::shared_ptr<HttpRequest>& request) {
  if (request != request_) return;
  request_.reset();
  auto keep = shared_from_this();
  if (auto d = webDelegate_.lock()) d->webViewDidFailLoadWithError(*this, request->error());
}

void WebView::showDocument() {
  cancelPictures();
  pictures_.assign(document_.blocks.size(), Image());
  setContentOffset({0, 0});
  layoutPage();
  loadPictures();
}

void WebView::loadPictures() {
  std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(shared_from_this());
  for (size_t i = 0; i < document_.blocks.size(); ++i) {
    const HtmlBlock& block = document_.blocks[i];
    if (block.kind != Kind::Image || !HttpRequest::isWebAddress(block.address)) continue;
    pictureLoads_.push_back(ImageLoader::load(block.address, [weak, i](const std::string* bytes, const HttpError&) {
      auto self = weak.lock();
      if (!self || !bytes || i >= self->pictures_.size()) return;
      self->pictures_[i] = Image::imageWithData(*bytes);
      self->layoutPage();
    }));
  }
}

void WebView::cancelPictures() {
  for (const auto& load : pictureLoads_) load->cancel();
  pictureLoads_.clear();
}

void WebView::runScriptDialogs() {
  for (const auto& dialog : document_.dialogs) {
    if (dialog.confirm) confirmHandler()(dialog.message);
    else alertHandler()(dialog.message);
  }
}

void WebView::layoutSubviews() { layoutPage(); }

void WebView::boundsSizeDidChange() { setNeedsLayout(); }

void WebView::layoutPage() {
  const double width = bounds().size.width;
  const double textWidth = std::max(1.0, width - 2 * kMargin);
  double y = kMargin;
  placed_.clear();
  for (size_t i = 0; i < document_.blocks.size(); ++i) {
    const HtmlBlock& block = document_.blocks[i];
    Size size;
    if (block.kind == Kind::Image) {
      const Image& picture = pictures_.size() > i ? pictures_[i] : Image();
      if (picture.isNull() || picture.size().width <= 0) continue;
      const double scale = std::min(1.0, textWidth / picture.size().width);
      size = {picture.size().width * scale, picture.size().height * scale};
    } else {
      size = fontOf(block.kind).sizeWithText(shownText(block), {textWidth, 0}, LineBreakMode::WordWrap);
    }
    placed_.push_back({i, Rect(kMargin, y, size.width, size.height)});
    y += size.height + kBlockGap;
  }
  const double height = y - kBlockGap + kMargin;
  setContentSize({width, height});
  page_->setFrame(Rect(0, 0, width, std::max(height, bounds().size.height)));
  page_->setNeedsDisplay();
}

void WebView::tappedContentAt(Point point) {
  for (const auto& placed : placed_) {
    const HtmlBlock& block = document_.blocks[placed.block];
    if (block.kind != Kind::Link || !placed.frame.contains(point)) continue;
    auto keep = shared_from_this();
    if (auto d = webDelegate_.lock();
        d && !d->webViewShouldStartLoadWithRequest(*this, block.address, WebViewNavigationType::LinkClicked))
      return;
    loadRequest(block.address);
    return;
  }
}

}  // namespace kes
