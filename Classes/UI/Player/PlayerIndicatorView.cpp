/*
 * Shows one prompt at a time, either a spinner with a label or a text HUD. showIndicatorView
 * clears what is up, builds the new prompt and then sets the shared state: currentType_,
 * isShowing_ and the view's hidden flag. Taking a prompt down ends in resetAfterHide, reached at
 * once for a spinner and, for a text that is still showing, through the HUD's hudWasHidden report.
 */
#include "Classes/UI/Player/PlayerIndicatorView.h"

#include <cmath>

#include "Platform/Graphics/Font.h"

using namespace kes;

namespace {
constexpr Size kSpinnerSize{166, 66};
constexpr Size kOneLineSize{276, 93};
constexpr Size kTwoLineSize{223, 123};
constexpr double kCentreShift = 10;   // the panel sits a little above the picture's centre
}  // namespace

// The superview is kept as a plain pointer for centring and must outlive the panel. Nothing here
// adds the panel to it, so the caller does that. The panel starts hidden and takes no touches.
std::shared_ptr<PlayerIndicatorView> PlayerIndicatorView::initWithSuperView(View* superView) {
  if (!superView) return nullptr;
  std::shared_ptr<PlayerIndicatorView> view(new PlayerIndicatorView(superView));
  view->setHidden(true);
  view->setUserInteractionEnabled(false);
  return view;
}

PlayerIndicatorView::~PlayerIndicatorView() {
  if (hud_) hud_->delegate.reset();
}

std::string PlayerIndicatorView::textOfType(int type, const Json& userinfo) {
  switch (type) {
    case PlayerIndicatorBuffering: return "正在缓冲...";
    case PlayerIndicatorLoading: return "正在加载...";
    case PlayerIndicatorJumping: return "正在跳转到上次观看位置";
    // A userinfo of "ABC" gives "即将为您播放ABC"; anything but a string leaves the bare prefix.
    case PlayerIndicatorWillPlay: return "即将为您播放" + (userinfo.is_string() ? userinfo.get<std::string>() : "");
    case PlayerIndicatorDownloadedEnd: return "正在边下边看，建议等待一会观看";
    default: return "";
  }
}

void PlayerIndicatorView::showIndicatorView(int type, double interval, const Json& userinfo) {
  // Asking again for the type already up changes nothing, not even its interval or its userinfo
  // text.
  if (type == PlayerIndicatorNone || type == currentType_) return;
  // Checked before the hide, so an unknown type leaves the current prompt standing.
  if (type < PlayerIndicatorBuffering || type > PlayerIndicatorDownloadedEnd) return;
  hiddenIndicatorView();
  // A text panel told to hide reports later; what it reports then must not
  // take down the prompt shown now.
  if (hud_) {
    hud_->delegate.reset();
    hud_->removeFromSuperview();
    hud_.reset();
  }
  // Set only after hiddenIndicatorView, which may put the type back to None.
  currentType_ = type;
  if (type <= PlayerIndicatorLoading) {
    buildSpinner(type);
  } else {
    buildText(type, userinfo);
    hud_->show(true);
    // With an interval of 0 or less the text stays until hiddenIndicatorView or another prompt;
    // spinners ignore the interval.
    if (interval > 0) hud_->hide(true, interval);
  }
  isShowing_ = true;
  setHidden(false);
}

void PlayerIndicatorView::hiddenIndicatorView() {
  if (currentType_ == PlayerIndicatorNone) return;
  // Relies on the enum order: the spinner types 1 and 2 lie below the text types 3 to 5.
  if (currentType_ <= PlayerIndicatorLoading) {
    if (loadingAni_) loadingAni_->removeFromSuperview();
    if (titlelabel_) titlelabel_->removeFromSuperview();
    loadingAni_.reset();
    titlelabel_.reset();
    resetAfterHide();
    return;
  }
  // The HUD may call hudWasHidden before hide returns, which clears hud_; hence the repeated null
  // checks below. resetAfterHide may then run twice, with the same result.
  if (hud_) hud_->hide(false);
  if (hud_ && hud_->isShowing()) return;   // it reports when it has hidden
  if (hud_) {
    hud_->removeFromSuperview();
    hud_.reset();
  }
  resetAfterHide();
}

void PlayerIndicatorView::hudWasHidden(ProgressHUD& hud) {
  // Only the HUD now held may reset the panel; a report from a replaced one is ignored.
  if (hud_.get() != &hud) return;
  // Keeps the HUD alive to the end of this method, as the hud reference still points to it after
  // hud_ is dropped.
  auto keep = hud_;
  hud_->removeFromSuperview();
  hud_.reset();
  resetAfterHide();
}

void PlayerIndicatorView::resetAfterHide() {
  currentType_ = PlayerIndicatorNone;
  setHidden(true);
  isShowing_ = false;
}

void PlayerIndicatorView::buildSpinner(int type) {
  placeCentred(kSpinnerSize);
  setBackgroundColor(Color(0, 0, 0, 0.6));
  layer().setCornerRadius(8);
  loadingAni_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::White);
  loadingAni_->setFrame(Rect(30, 23, 22, 22));
  loadingAni_->startAnimating();
  addSubview(loadingAni_);
  titlelabel_ = std::make_shared<Label>(Rect(62, 24, 104, 20));
  titlelabel_->setTextColor(Color::whiteColor());
  titlelabel_->setBackgroundColor(Color::clearColor());
  titlelabel_->setFont(Font::fontWithName("HelveticaNeue-Bold", 16));
  titlelabel_->setAlpha(1.0);
  titlelabel_->setText(textOfType(type, nullptr));
  addSubview(titlelabel_);
}

void PlayerIndicatorView::buildText(int type, const Json& userinfo) {
  placeCentred(type == PlayerIndicatorJumping ? kOneLineSize : kTwoLineSize);
  setBackgroundColor(Color::clearColor());
  layer().setCornerRadius(0);
  hud_ = std::make_shared<ProgressHUD>(Rect(Point(0, 0), bounds().size));
  // shared_from_this needs a panel owned by a shared_ptr, which initWithSuperView provides.
  hud_->delegate = std::static_pointer_cast<PlayerIndicatorView>(shared_from_this());
  hud_->setMode(ProgressHUDMode::TextOnly);
  hud_->setLabelFont(Font::systemFontOfSize(16));
  hud_->setAlpha(0.6);
  hud_->setMargin(type == PlayerIndicatorJumping ? 10 : 16);
  hud_->setLabelText(textOfType(type, userinfo));
  addSubview(hud_);
}

// Centres the panel in the superview's bounds, raised by 10 and rounded down to whole points. For
// a 1024 x 768 host and the 223 x 123 panel, x is 400.5, floored to 400, and y is 322.5 - 10 =
// 312.5, floored to 312.
void PlayerIndicatorView::placeCentred(Size size) {
  const Rect host = superView_->bounds();
  const double x = std::floor(host.origin.x + (host.size.width - size.width) / 2);
  const double y = std::floor(host.origin.y + (host.size.height - size.height) / 2 - kCentreShift);
  setFrame(Rect(x, y, size.width, size.height));
}
