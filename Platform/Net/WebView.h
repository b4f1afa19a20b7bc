// Our web view: loads a page through the HTTP client and shows it as readable
// text and pictures (HtmlDocument's blocks laid out top to bottom at the
// view's width with Pango, pictures fitted to the width), scrolling when the
// page is longer than the view. A tap on a link loads its page. The page's
// script alerts and confirmations go to the process-wide dialog handlers
// (the application installs its own); other script is not run, and
// stringByEvaluatingJavaScriptFromString answers only "document.title".
//
// Reports reach the delegate on the main loop: started (at once), finished or
// failed (a status other than 2xx is a failure). stopLoading() ends a load
// without a report. Main thread only; the delegate is not retained.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Image.h"
#include "Platform/Net/HtmlDocument.h"
#include "Platform/Net/WebViewDelegate.h"
#include "Platform/UIKit/ScrollView.h"

namespace kes {

class HttpRequest;
class ImageLoader;

class WebView : public ScrollView {
 public:
  static constexpr double kMargin = 16;
  static constexpr double kBlockGap = 10;

  WebView();
  explicit WebView(const Rect& frame);
  ~WebView() override;

  void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { webDelegate_ = std::move(delegate); }
  std::shared_ptr<WebViewDelegate> delegate() const { return webDelegate_.lock(); }

  void loadRequest(const std::string& url);
  void stopLoading();
  void reload();
  bool isLoading() const { return request_ != nullptr; }
  const std::string& requestUrl() const { return url_; }   // the page asked for last

  // Pages are always laid out to the view's width; the flag is kept for callers.
  bool scalesPageToFit() const { return scalesPageToFit_; }
  void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

  const HtmlDocument& document() const { return document_; }
  std::string stringByEvaluatingJavaScriptFromString(const std::string& script) const;

  // Where the page's links and pictures lie in the content (for taps and tests).
  struct Placed {
    size_t block;
    Rect frame;
  };
  const std::vector<Placed>& placedBlocks() const { return placed_; }

  // Script dialogs of every web view; by default they are only logged and a
  // confirmation is declined.
  using AlertHandler = std::function<void(const std::string& message)>;
  using ConfirmHandler = std::function<bool(const std::string& message)>;
  static void setScriptDialogHandlers(AlertHandler alert, ConfirmHandler confirm);

  void layoutSubviews() override;

 protected:
  void tappedContentAt(Point point) override;
  void boundsSizeDidChange() override;

 private:
  class Loader;
  class PageView;
  friend class Loader;

  void pageArrived(const std::shared_ptr<HttpRequest>& request);
  void pageFailed(const std::shared_ptr<HttpRequest>& request);
  void showDocument();
  void loadPictures();
  void layoutPage();
  void runScriptDialogs();
  void cancelPictures();

  std::weak_ptr<WebViewDelegate> webDelegate_;
  std::shared_ptr<Loader> loader_;
  std::shared_ptr<HttpRequest> request_;
  std::string url_;
  HtmlDocument document_;
  std::vector<Image> pictures_;                        // by block; null until loaded
  std::vector<std::shared_ptr<ImageLoader>> pictureLoads_;
  std::vector<Placed> placed_;
  std::shared_ptr<PageView> page_;
  bool scalesPageToFit_ = false;
};

}  // namespace kes
