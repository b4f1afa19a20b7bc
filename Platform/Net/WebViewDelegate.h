// What a web view tells its owner about a page's load. Every operation is
// optional. Main thread; the web view holds its delegate weakly.
#pragma once

#include <string>

#include "Platform/Net/HttpError.h"

namespace kes {

class WebView;

enum class WebViewNavigationType { LinkClicked = 0, Other = 5 };

class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  // false keeps the current page (a tapped link is then not followed).
  virtual bool webViewShouldStartLoadWithRequest(WebView& webView, const std::string& url,
                                                 WebViewNavigationType navigationType) {
    return true;
  }
  virtual void webViewDidStartLoad(WebView& webView) {}
  virtual void webViewDidFinishLoad(WebView& webView) {}
  // A failed connection, a time-out, or a reply whose status is not 2xx.
  virtual void webViewDidFailLoadWithError(WebView& webView, const HttpError& error) {}
};

}  // namespace kes
