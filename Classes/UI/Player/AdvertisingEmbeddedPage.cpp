/*
 * Runs the sheet with the advertiser's page, from checking its address to reporting how long it
 * was open. The address must be set before the sheet is shown, because loading starts only there.
 * Showing builds the subviews, slides the sheet up and loads the page; closing tears the subviews
 * down at once, slides the sheet away and tells the delegate. Two flags steer this: isHidden_
 * holds the state asked for and changes when a slide starts, while busy_ refuses another show or
 * close until that slide ends.
 */
#include "Classes/UI/Player/AdvertisingEmbeddedPage.h"

#include <algorithm>
#include <cctype>

#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/TextTrim.h"

using namespace kes;

namespace {

constexpr Rect kBarFrame{0, 0, 1024, 46};
constexpr Rect kShutDownFrame{0, 0, 62, 45};
constexpr Rect kStandLineFrame{62, 0, 2, 45};
// Starts 64 from the left and ends 64 before the right edge (64 + 896 = 960 of 1024), so the
// centred title sits in the middle of the bar.
constexpr Rect kTitleFrame{64, 0, 896, 46};
constexpr Rect kWebFrame{0, 46, 1024, 722};
constexpr double kIndicatorSide = 32;

// The characters go in as unsigned char because tolower is undefined for negative values, which
// bytes above 127 can be as plain char.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

}  // namespace

std::shared_ptr<AdvertisingEmbeddedPage> AdvertisingEmbeddedPage::create() {
  return std::shared_ptr<AdvertisingEmbeddedPage>(new AdvertisingEmbeddedPage());
}

AdvertisingEmbeddedPage::AdvertisingEmbeddedPage() : View(closedFrame()) { setBackgroundColor(Color::whiteColor()); }

std::optional<std::string> AdvertisingEmbeddedPage::stringToURL(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::string trimmed = TextTrim::trim(*text);
  if (trimmed.empty()) return std::nullopt;
  const size_t mark = trimmed.find("://");
  if (mark == std::string::npos) return "http://" + trimmed;
  const std::string scheme = lower(trimmed.substr(0, mark));
  if (scheme != "http" && scheme != "https") return std::nullopt;
  return trimmed;
}

void AdvertisingEmbeddedPage::setAdvtEmbeddedPageAdvUrl(const std::string& text) {
  url = stringToURL(text);
  if (titleLabel) titleLabel->setText("");
}

// Needs the page to be held by a shared_ptr already, since shared_from_this is used for the button
// and the web view; create() sees to that.
void AdvertisingEmbeddedPage::buildSubviews() {
  setFrame(closedFrame());
  navigationBar = std::make_shared<NavigationView>("advtWebBackImage.png");
  navigationBar->setFrame(kBarFrame);
  navigationBar->setTitle("", Color::blackColor());
  addSubview(navigationBar);

  shutDownButton = std::make_shared<Button>(kShutDownFrame);
  shutDownButton->setImage(Image::imageNamed("shutdownbtn.png"), ControlStateNormal);
  shutDownButton->setImage(Image::imageNamed("shutdownbtn-press.png"), ControlStateHighlighted);
  // The page owns the button and the button keeps this handler, so a strong pointer here would
  // form a cycle and the page would never be freed.
  std::weak_ptr<AdvertisingEmbeddedPage> weak =
      std::static_pointer_cast<AdvertisingEmbeddedPage>(shared_from_this());
  shutDownButton->addTarget(weak, ControlEventTouchUpInside, [weak](Control& button) {
    auto page = weak.lock();
    if (!page) return;
    button.setEnabled(false);
    page->shutDownView_Inner(AdvtViewClosedByUser, true);
  });
  navigationBar->addSubview(shutDownButton);

  standLineButton = std::make_shared<Button>(kStandLineFrame);
  standLineButton->setImage(Image::imageNamed("standlinebutton.png"), ControlStateNormal);
  navigationBar->addSubview(standLineButton);

  titleLabel = std::make_shared<Label>(kTitleFrame);
  titleLabel->setFont(Font::fontWithName("HelveticaNeue", 20));
  titleLabel->setTextColor(Color::blackColor());
  titleLabel->setTextAlignment(TextAlignment::Center);
  titleLabel->setBackgroundColor(Color::clearColor());
  navigationBar->addSubview(titleLabel);

  advWebView = std::make_shared<AdvtWebView>(kWebFrame);
  advWebView->setDelegate(std::static_pointer_cast<WebViewDelegate>(
      std::static_pointer_cast<AdvertisingEmbeddedPage>(shared_from_this())));
  addSubview(advWebView);

  activityIndicatorView = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
  activityIndicatorView->setFrame(Rect(512 - kIndicatorSide / 2, 384 - kIndicatorSide / 2, kIndicatorSide, kIndicatorSide));
  addSubview(activityIndicatorView);
}

// The web view is stopped and loses its delegate before it is let go, so a late load event does
// not reach a closed page. The button, the separator and the title sit inside the navigation bar
// and leave the screen with it.
void AdvertisingEmbeddedPage::removeSubviews() {
  if (advWebView) {
    advWebView->stopLoading();
    advWebView->setDelegate({});
  }
  for (const auto& view : std::vector<std::shared_ptr<View>>{navigationBar, advWebView, activityIndicatorView})
    if (view) view->removeFromSuperview();
  navigationBar.reset();
  shutDownButton.reset();
  standLineButton.reset();
  titleLabel.reset();
  advWebView.reset();
  activityIndicatorView.reset();
}

// Returns false only when a slide is running. A page that is already open answers true and is
// neither rebuilt nor reloaded.
bool AdvertisingEmbeddedPage::showAdvEmbeddedPage(View& parent) {
  if (busy_) return false;
  busy_ = true;
  if (!isHidden_) {
    busy_ = false;
    return true;
  }
  isHidden_ = false;
  showTime_ = RunLoop::main().now();
  parent.addSubview(shared_from_this());
  // Puts the sheet back at y = 768, below the screen, so the animation that follows has its
  // starting point.
  buildSubviews();
  auto self = std::static_pointer_cast<AdvertisingEmbeddedPage>(shared_from_this());
  View::animate(kShowSlide, [self] { self->setFrame(openFrame()); }, [self](bool) { self->busy_ = false; });
  // Without a network or a valid address the sheet still opens, with an empty web view.
  if (url && CurrentNetType::netWorkAccessable()) advWebView->loadRequest(*url);
  return true;
}

bool AdvertisingEmbeddedPage::hideAdvEmbeddedPage(bool animated) { return shutDownView_Inner(AdvtViewClosedByProgram, animated); }

// Shared by the close button and the program; the reason is passed on to the delegate. A page that
// is already closed answers true without telling the delegate again.
bool AdvertisingEmbeddedPage::shutDownView_Inner(int reason, bool animated) {
  if (busy_) return false;
  busy_ = true;
  if (isHidden_) {
    busy_ = false;
    return true;
  }
  isHidden_ = true;
  removeSubviews();
  // Keeps the page alive to the end of this method and through the slide, even if the parent view
  // held the last other reference.
  auto self = std::static_pointer_cast<AdvertisingEmbeddedPage>(shared_from_this());
  if (animated) {
    View::animate(kHideSlide, [self] { self->setFrame(closedFrame()); }, [self](bool) {
      self->removeFromSuperview();
      self->busy_ = false;
    });
  } else {
    removeFromSuperview();
    busy_ = false;
  }
  const double shown = RunLoop::main().now() - showTime_;
  // Cleared before the delegate is called, so a page shown again from that call keeps its new
  // start time. This can happen only after a close without animation; during the slide busy_ still
  // refuses a show.
  showTime_ = 0;
  if (auto delegate = advtDelegate.lock()) delegate->didAdvtViewClosed(reason, shown);
  return true;
}

void AdvertisingEmbeddedPage::webViewDidStartLoad(WebView&) {
  if (activityIndicatorView) activityIndicatorView->startAnimating();
}

// The title is known only once the document has loaded. The null checks cover the time when the
// page is closed and its subviews are gone.
void AdvertisingEmbeddedPage::webViewDidFinishLoad(WebView& webView) {
  if (titleLabel) titleLabel->setText(webView.stringByEvaluatingJavaScriptFromString("document.title"));
  if (activityIndicatorView) activityIndicatorView->stopAnimating();
}

void AdvertisingEmbeddedPage::webViewDidFailLoadWithError(WebView&, const HttpError&) {
  if (activityIndicatorView) activityIndicatorView->stopAnimating();
}
