// The web view of the advertiser page: white, pages scaled to fit.
#pragma once

#include "Platform/Net/WebView.h"

class AdvtWebView : public kes::WebView {
 public:
  explicit AdvtWebView(const kes::Rect& frame) : WebView(frame) {
    setBackgroundColor(kes::Color::whiteColor());
    setScalesPageToFit(true);
  }
};
