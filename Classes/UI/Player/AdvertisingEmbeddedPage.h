// The advertiser's page inside the player: a white sheet with a top bar
// (close button, separator, the page's title) and a web view, which slides
// up over the player and down again when closed, and then tells its
// delegate how long it was open. Only http and https addresses load; a
// scheme-less address is taken as http; anything else leaves the sheet empty.
//
// Main thread only. A busy flag (the slide lock) keeps a show or a close
// from starting while a slide of the other runs; it is only ever tried. The
// delegate is not retained; the parent view owns the sheet while it shows.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Common/NavigationView.h"
#include "Classes/UI/Player/AdvtViewDelegate.h"
#include "Classes/UI/Player/AdvtWebView.h"
#include "Platform/Net/WebViewDelegate.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/View.h"

class AdvertisingEmbeddedPage : public kes::View, public kes::WebViewDelegate {
 public:
  static constexpr double kShowSlide = 0.3;
  static constexpr double kHideSlide = 0.32;
  static kes::Rect closedFrame() { return {0, 768, 1024, 748}; }
  static kes::Rect openFrame() { return {0, 0, 1024, 748}; }

  static std::shared_ptr<AdvertisingEmbeddedPage> create();

  void setAdvtEmbeddedPageAdvUrl(const std::string& text);
  void setAdvtDelegate(std::weak_ptr<AdvtViewDelegate> delegate) { advtDelegate = std::move(delegate); }
  bool showAdvEmbeddedPage(kes::View& parent);
  bool hideAdvEmbeddedPage(bool animated);
  bool isPageHidden() const { return isHidden_; }   // closed (View::isHidden is the view's own flag)

  // The address a text gives: trimmed; no "://" means http; only http and
  // https schemes (any case) give one.
  static std::optional<std::string> stringToURL(const std::optional<std::string>& text);

  std::weak_ptr<AdvtViewDelegate> advtDelegate;
  std::optional<std::string> url;
  std::shared_ptr<NavigationView> navigationBar;
  std::shared_ptr<kes::Button> shutDownButton, standLineButton;
  std::shared_ptr<kes::Label> titleLabel;
  std::shared_ptr<AdvtWebView> advWebView;
  std::shared_ptr<kes::ActivityIndicatorView> activityIndicatorView;

  void webViewDidStartLoad(kes::WebView& webView) override;
  void webViewDidFinishLoad(kes::WebView& webView) override;
  void webViewDidFailLoadWithError(kes::WebView& webView, const kes::HttpError& error) override;

 private:
  AdvertisingEmbeddedPage();
  void buildSubviews();
  void removeSubviews();
  bool shutDownView_Inner(int reason, bool animated);

  double showTime_ = 0;
  bool busy_ = false;   // the slide lock: taken by a show or a close until its slide ends
  bool isHidden_ = true;
};
