// The hot-apps page ("热门应用"): asks for its configuration (request type
// 28) and, when the reply says "1" with an address, slides in from the right
// over the application and shows that page in a web view; the close button
// slides it out. "pushPopAppView" is posted once it is in, "popPopAppView"
// once it is out. Make it with std::make_shared and then init(). Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Platform/Net/WebViewDelegate.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ViewController.h"

class NavigationView;
class PopAppDistribute;

namespace kes {
class WebView;
}

class PopAppViewController : public kes::ViewController, public UIReloadDataDelegate, public kes::WebViewDelegate {
 public:
  static constexpr double kSlideSeconds = 0.32;
  static constexpr const char* kPushNotification = "pushPopAppView";
  static constexpr const char* kPopNotification = "popPopAppView";

  ~PopAppViewController() override;

  std::shared_ptr<kes::WebView> popAppWebView;
  std::shared_ptr<NavigationView> navigationBar;
  std::shared_ptr<kes::Button> backBtn;
  std::string popAppUrl;
  std::shared_ptr<PopAppDistribute> popAppDistribute;
  std::shared_ptr<kes::ActivityIndicatorView> activityIndicatorView;

  static kes::Rect offScreenFrame() { return {1024, 0, 1024, 768}; }
  static kes::Rect shownFrame() { return {0, 0, 1024, 768}; }
  static kes::Rect getWebViewPos() { return {0, 46, 1024, 722}; }
  // The address to load: blanks trimmed, "http://" added without a scheme;
  // nothing for an empty text or a scheme other than http or https.
  static std::optional<std::string> stringToURL(const std::string& text);

  void init();
  void requestAndShow();
  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override;
  void backBtnPressed();

  void webViewDidStartLoad(kes::WebView& webView) override;
  void webViewDidFinishLoad(kes::WebView& webView) override;
  void webViewDidFailLoadWithError(kes::WebView& webView, const kes::HttpError& error) override;

 private:
  void initSelf();
  void doSlipInAnimation();
  void doSlipOutAnimation();
  void unloadSubViews();
};
