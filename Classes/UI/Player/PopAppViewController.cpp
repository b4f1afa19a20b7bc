/*
 * Runs the hot-apps page from request to removal. After init, requestAndShow asks for the
 * configuration; a usable reply builds the views off screen, slides them in and loads the address
 * once the slide is over. The close button reverses the slide and then tears the views down.
 * Notifications posted at the end of each slide let the owner move the page on or off the
 * navigation stack, so the view changes its parent in between.
 */
#include "Classes/UI/Player/PopAppViewController.h"

#include <algorithm>
#include <cctype>

#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/Common/NavigationView.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MainView/MainViewControllerBase.h"
#include "Classes/UI/Player/PopAppDistribute.h"
#include "Classes/UI/Player/PopAppEntity.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/TextTrim.h"
#include "Platform/Net/WebView.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Window.h"

PopAppViewController::~PopAppViewController() {
  if (!popAppDistribute) return;
  // The delegate is cleared before the cancel, so nothing reported while cancelling reaches a page
  // that is being destroyed.
  popAppDistribute->reloadDelegate.reset();
  popAppDistribute->cancelAllRequest();
}

// Kept apart from construction because shared_from_this works only once a shared_ptr owns the
// page. It must run before requestAndShow, which uses popAppDistribute unchecked.
void PopAppViewController::init() {
  popAppDistribute = std::make_shared<PopAppDistribute>();
  popAppDistribute->reloadDelegate = std::dynamic_pointer_cast<UIReloadDataDelegate>(shared_from_this());
}

std::optional<std::string> PopAppViewController::stringToURL(const std::string& text) {
  const std::string trimmed = kes::TextTrim::trim(text, " ");
  if (trimmed.empty()) return std::nullopt;
  const size_t mark = trimmed.find("://");
  if (mark == std::string::npos) return "http://" + trimmed;
  std::string scheme = trimmed.substr(0, mark);
  // The lower-case copy serves only the comparison. The lambda takes unsigned char because tolower
  // is undefined for negative values other than EOF.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https") return std::nullopt;
  return trimmed;
}

void PopAppViewController::requestAndShow() { popAppDistribute->requestForPopAppData(); }

void PopAppViewController::ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) {
  if (!entity || entity->returnType != 0) return;
  auto model = popAppDistribute->popAppEntity;
  // Any other flag, a missing model or an empty address ends here, before a view is built, so the
  // page never appears.
  if (!model || model->flag != "1" || model->url.empty()) {
    kes::Log::line("=== flag or url is null!====");
    return;
  }
  popAppUrl = model->url;
  // The views must be built and placed off screen first, or the slide would have nothing to move
  // in from the right.
  initSelf();
  doSlipInAnimation();
}

void PopAppViewController::initSelf() {
  view()->setFrame(offScreenFrame());
  view()->setBackgroundColor({1, 0.5, 0, 1});
  auto* app = kes::Application::sharedApplication();
  if (auto* window = app ? app->keyWindow() : nullptr) {
    // The page goes straight onto the root controller's view, so it covers the whole application
    // during the slide. Without a key window or root controller the views are still built but
    // attached to nothing.
    if (auto root = window->rootViewController()) root->view()->addSubview(view());
  }
  navigationBar = std::make_shared<NavigationView>("advtWebBackImage.png");
  navigationBar->setFrame({0, 0, 1024, 46});
  navigationBar->setTitle("热门应用", kes::Color::blackColor());
  backBtn = std::make_shared<kes::Button>(kes::Rect{0, 0, 62, 45});
  backBtn->setBackgroundImage(kes::Image::imageNamed("shutdownbtn.png"), kes::ControlStateNormal);
  backBtn->setBackgroundImage(kes::Image::imageNamed("shutdownbtn-press.png"), kes::ControlStateHighlighted);
  // The page owns the button, so a strong capture in the button's handler would form a cycle and
  // keep the page alive.
  std::weak_ptr<kes::ViewController> weakSelf = shared_from_this();
  backBtn->addTarget(weakSelf, kes::ControlEventTouchUpInside, [weakSelf](kes::Control&) {
    if (auto page = std::static_pointer_cast<PopAppViewController>(weakSelf.lock())) page->backBtnPressed();
  });
  // The web view starts right below the 46-point bar: 46 + 722 = 768, the full height.
  popAppWebView = std::make_shared<kes::WebView>(getWebViewPos());
  popAppWebView->setBackgroundColor(kes::Color::whiteColor());
  popAppWebView->setScalesPageToFit(true);
  popAppWebView->setDelegate(std::dynamic_pointer_cast<kes::WebViewDelegate>(shared_from_this()));
  activityIndicatorView = std::make_shared<kes::ActivityIndicatorView>(kes::ActivityIndicatorViewStyle::Gray);
  // Centres the 32-point spinner on the 1024 x 768 page, at 496, 368.
  activityIndicatorView->setFrame({512 - 16, 384 - 16, 32, 32});
  view()->addSubview(navigationBar);
  navigationBar->addSubview(backBtn);
  view()->addSubview(popAppWebView);
  // Added last so that it lies above the web view.
  view()->addSubview(activityIndicatorView);
}

void PopAppViewController::doSlipInAnimation() {
  std::weak_ptr<kes::ViewController> weakSelf = shared_from_this();
  auto shown = view();
  // The animation holds the view itself but the page only weakly, so a page released during the
  // slide is not kept alive; its completion then does nothing.
  kes::View::animate(kSlideSeconds, [shown] { shown->setFrame(shownFrame()); }, [weakSelf](bool) {
    auto page = std::static_pointer_cast<PopAppViewController>(weakSelf.lock());
    if (!page) return;
    // Posted before the load, so that the page can move to its new parent first. It is posted even
    // without a network, in which case the page stays up with an empty web view.
    kes::NotificationCenter::defaultCenter().post(kPushNotification);
    if (!CurrentNetType::netWorkAccessable() || !page->popAppWebView) return;
    if (auto address = stringToURL(page->popAppUrl)) page->popAppWebView->loadRequest(*address);
  });
}

void PopAppViewController::backBtnPressed() { doSlipOutAnimation(); }

void PopAppViewController::doSlipOutAnimation() {
  auto main = std::dynamic_pointer_cast<kes::ViewController>(MenuManager::sharedInstance()->mainViewController.lock());
  auto shown = view();
  // Puts the main view back beneath the page, so that it is what comes into sight as the page
  // slides away.
  if (main && shown->superview()) shown->superview()->insertSubviewBelowSubview(main->view(), shown.get());
  std::weak_ptr<kes::ViewController> weakSelf = shared_from_this();
  kes::View::animate(kSlideSeconds, [shown] { shown->setFrame(offScreenFrame()); }, [weakSelf, shown](bool) {
    // A listener may release the page during this post, which is why the weak pointer is locked
    // only afterwards; if the page is gone, its subviews went with it. The captured view stays
    // valid for the final removal.
    kes::NotificationCenter::defaultCenter().post(kPopNotification);
    if (auto page = std::static_pointer_cast<PopAppViewController>(weakSelf.lock())) page->unloadSubViews();
    shown->removeFromSuperview();
  });
}

// Stops the load before the web view is released. The raw pointers in the list stay valid because
// the members are reset only after the loop. The close button needs no removal of its own, being a
// child of the bar.
void PopAppViewController::unloadSubViews() {
  if (popAppWebView) popAppWebView->stopLoading();
  for (kes::View* part : std::initializer_list<kes::View*>{navigationBar.get(), popAppWebView.get(),
                                                          activityIndicatorView.get()}) {
    if (part) part->removeFromSuperview();
  }
  navigationBar.reset();
  backBtn.reset();
  popAppWebView.reset();
  activityIndicatorView.reset();
}

void PopAppViewController::webViewDidStartLoad(kes::WebView&) {
  // unloadSubViews clears the spinner, so a web view report that comes later must find the check
  // here.
  if (activityIndicatorView) activityIndicatorView->startAnimating();
}

void PopAppViewController::webViewDidFinishLoad(kes::WebView&) {
  if (activityIndicatorView) activityIndicatorView->stopAnimating();
}

void PopAppViewController::webViewDidFailLoadWithError(kes::WebView&, const kes::HttpError&) {
  if (activityIndicatorView) activityIndicatorView->stopAnimating();
}
