/*
 * Builds the prompt panel from a spinner and two labels, and looks after its visibility, its
 * delayed hiding and its layout. showing_ is the wanted state and changes at once, while the alpha
 * and the hidden flag follow through the fade. Frames for the indicator and both texts come from
 * one measurement, column(), so they always agree. A delayed hide is guarded by a token as well as
 * a timer: each new request or cancel raises the token, and a callback carrying an older one does
 * nothing.
 */
#include "Platform/UIKit/ProgressHUD.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Label.h"

namespace kes {

namespace {
std::shared_ptr<Label> panelLabel(const Font& font) {
  auto label = std::make_shared<Label>();
  label->setBackgroundColor(Color::clearColor());
  label->setTextColor(Color::whiteColor());
  label->setTextAlignment(TextAlignment::Center);
  // Zero lifts the line limit, so the label can fill the wrapped height that column() measures.
  label->setNumberOfLines(0);
  label->setLineBreakMode(LineBreakMode::WordWrap);
  label->setFont(font);
  return label;
}

Image panelBackground() {
  const Image picture = Image::imageNamed("promptBg.png");
  return picture ? picture.stretchableImageWithLeftCapWidth(20, 20) : Image();
}
}  // namespace

ProgressHUD::ProgressHUD(const View& view) : ProgressHUD(view.bounds()) {}

ProgressHUD::ProgressHUD(const Rect& frame) : View(frame) {
  spinner_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
  label_ = panelLabel(Font::boldSystemFontOfSize(16));
  detailsLabel_ = panelLabel(Font::boldSystemFontOfSize(12));
  addSubview(spinner_);
  addSubview(label_);
  addSubview(detailsLabel_);
  // Transparent as well as hidden, so the first animated show() has an alpha of 0 to fade in from.
  setAlpha(0);
  setHidden(true);
}

ProgressHUD::~ProgressHUD() {
  if (autoHideTimer_) autoHideTimer_->invalidate();
}

void ProgressHUD::setMode(ProgressHUDMode mode) {
  mode_ = mode;
  setNeedsLayout();
}
const std::string& ProgressHUD::labelText() const { return label_->text(); }
void ProgressHUD::setLabelText(const std::string& text) {
  label_->setText(text);
  setNeedsLayout();
}
const std::string& ProgressHUD::detailsLabelText() const { return detailsLabel_->text(); }
void ProgressHUD::setDetailsLabelText(const std::string& text) {
  detailsLabel_->setText(text);
  setNeedsLayout();
}
const Font& ProgressHUD::labelFont() const { return label_->font(); }
void ProgressHUD::setLabelFont(const Font& font) {
  label_->setFont(font);
  setNeedsLayout();
}
const Font& ProgressHUD::detailsLabelFont() const { return detailsLabel_->font(); }
void ProgressHUD::setDetailsLabelFont(const Font& font) {
  detailsLabel_->setFont(font);
  setNeedsLayout();
}
void ProgressHUD::setMargin(double margin) {
  margin_ = margin;
  setNeedsLayout();
}

void ProgressHUD::setCustomView(std::shared_ptr<View> view) {
  // The old view has to leave first, or it would stay a subview that layoutSubviews() no longer
  // places or hides. Passing null just removes it.
  if (customView_) customView_->removeFromSuperview();
  customView_ = std::move(view);
  if (customView_) addSubview(customView_);
  setNeedsLayout();
}

// --- Showing and hiding ---

void ProgressHUD::show(bool animated) {
  // Set before the layout below, because layoutSubviews() starts the spinner only while showing_
  // is true. Laying out now also puts the content in place before the fade begins.
  showing_ = true;
  setHidden(false);
  setNeedsLayout();
  layoutIfNeeded();
  if (mode_ == ProgressHUDMode::Spinner) spinner_->startAnimating();
  if (!animated) {
    setAlpha(1);
    return;
  }
  // The panel keeps taking touches while it fades.
  animate(kFadeSeconds, 0, AnimationOptionAllowUserInteraction, [this] { setAlpha(1); });
}

void ProgressHUD::hide(bool animated) {
  // Comes before the showing_ test, so hiding a panel that is already hidden still cancels a
  // waiting timer.
  dropAutoHide();
  if (!showing_) return;
  showing_ = false;
  if (!animated) {
    setAlpha(0);
    finishHide();
    return;
  }
  // The fade may outlive the panel, so its completion holds a weak pointer and does nothing once
  // the panel is gone.
  std::weak_ptr<View> weak = weak_from_this();
  animate(kFadeSeconds, 0, AnimationOptionAllowUserInteraction, [this] { setAlpha(0); },
          [weak](bool finished) {
            auto self = std::static_pointer_cast<ProgressHUD>(weak.lock());
            // A show that took over the fade leaves the panel up.
            if (self && finished && !self->showing_) self->finishHide();
          });
}

void ProgressHUD::finishHide() {
  // The delegate may release the last owner of the panel inside hudWasHidden(); this keeps it
  // alive until the call returns. The delegate comes last, so a show() from there is not undone by
  // the lines above it.
  auto keep = shared_from_this();
  setHidden(true);
  spinner_->stopAnimating();
  if (auto d = delegate.lock()) d->hudWasHidden(*this);
}

void ProgressHUD::hide(bool animated, double afterDelay) {
  // Raised on the calling thread, before anything is posted. If this request gets token 5 and a
  // cancel follows at once, the token is at least 6 when the block runs, and the block returns
  // without making a timer.
  const uint64_t token = ++autoHideToken_;
  std::weak_ptr<View> weak = weak_from_this();
  RunLoop::main().runOrPost([weak, animated, afterDelay, token] {
    auto self = std::static_pointer_cast<ProgressHUD>(weak.lock());
    if (!self || self->autoHideToken_ != token) return;   // cancelled meanwhile
    // A timer from an earlier request is stopped before its pointer is overwritten; otherwise it
    // would stay scheduled with nothing left to invalidate it.
    if (self->autoHideTimer_) self->autoHideTimer_->invalidate();
    self->autoHideTimer_ = RunLoop::main().schedule(afterDelay, false, [weak, animated, token] {
      auto hud = std::static_pointer_cast<ProgressHUD>(weak.lock());
      if (!hud || hud->autoHideToken_ != token) return;
      hud->autoHideTimer_.reset();
      hud->hide(animated);
    });
  });
}

void ProgressHUD::cancelAutoHideEvent() {
  // The token takes effect at once, even off the main thread. The timer pointer is not atomic, so
  // it is touched only in the block on the main loop.
  ++autoHideToken_;
  std::weak_ptr<View> weak = weak_from_this();
  RunLoop::main().runOrPost([weak] {
    if (auto self = std::static_pointer_cast<ProgressHUD>(weak.lock())) self->dropAutoHide();
  });
}

void ProgressHUD::dropAutoHide() {
  // Also voids a delayed hide that was posted but has not made its timer yet.
  ++autoHideToken_;
  if (autoHideTimer_) autoHideTimer_->invalidate();
  autoHideTimer_.reset();
}

// --- Layout: indicator, label, details, one column centred in the panel ---

View* ProgressHUD::indicator() const {
  switch (mode_) {
    case ProgressHUDMode::Spinner: return spinner_.get();
    // Null when no custom view is set; column() then counts no indicator and layoutSubviews()
    // places none.
    case ProgressHUDMode::CustomView: return customView_.get();
    case ProgressHUDMode::TextOnly: return nullptr;
  }
  return nullptr;
}

// Measures the parts that are present and centres them as one block, with a gap only between
// neighbours. Heights of 37, 20 and 15 give 37 + 4 + 20 + 4 + 15 = 80, so in a panel 200 high the
// top is 60. Missing parts keep a zero size.
ProgressHUD::Column ProgressHUD::column() const {
  Column c;
  const double room = std::max(0.0, bounds().width() - 2 * margin_);
  if (const View* v = indicator()) c.indicator = v->bounds().size;
  if (!label_->text().empty()) c.label = label_->font().sizeWithText(label_->text(), Size(room, 0), LineBreakMode::WordWrap);
  if (!detailsLabel_->text().empty())
    c.details = detailsLabel_->font().sizeWithText(detailsLabel_->text(), Size(room, 0), LineBreakMode::WordWrap);
  double h = c.indicator.height;
  if (c.label.height > 0) h += (h > 0 ? kContentGap : 0) + c.label.height;
  if (c.details.height > 0) h += (h > 0 ? kContentGap : 0) + c.details.height;
  c.top = std::floor((bounds().height() - h) * 0.5);
  return c;
}

Rect ProgressHUD::indicatorFrame() const {
  const Column c = column();
  return {std::floor((bounds().width() - c.indicator.width) * 0.5), c.top, c.indicator.width, c.indicator.height};
}

// Uses the full width inside the margins, so the label centres its own text. The gap rule must
// match the sum in column(): with top 60 and an indicator of 37, the label starts at 60 + 37 + 4 =
// 101.
Rect ProgressHUD::labelFrame() const {
  const Column c = column();
  const double y = c.top + c.indicator.height + (c.indicator.height > 0 && c.label.height > 0 ? kContentGap : 0);
  return {margin_, y, std::max(0.0, bounds().width() - 2 * margin_), c.label.height};
}

Rect ProgressHUD::detailsLabelFrame() const {
  const Column c = column();
  const Rect label = labelFrame();
  double y = label.maxY();
  // An empty label has zero height and adds no gap of its own, so details straight under an
  // indicator still get exactly one.
  if (c.details.height > 0 && (c.indicator.height > 0 || c.label.height > 0)) y += kContentGap;
  return {margin_, y, std::max(0.0, bounds().width() - 2 * margin_), c.details.height};
}

void ProgressHUD::layoutSubviews() {
  // The mode takes effect here, since setMode() only stores it. A spinner that is out of use is
  // stopped, and one that comes into use runs only while the panel is showing.
  spinner_->setHidden(mode_ != ProgressHUDMode::Spinner);
  if (mode_ != ProgressHUDMode::Spinner) spinner_->stopAnimating();
  else if (showing_) spinner_->startAnimating();
  if (customView_) customView_->setHidden(mode_ != ProgressHUDMode::CustomView);
  if (View* v = indicator()) v->setFrame(indicatorFrame());
  label_->setFrame(labelFrame());
  detailsLabel_->setFrame(detailsLabelFrame());
}

void ProgressHUD::draw(Canvas& canvas, const Rect& rect) {
  const Image background = panelBackground();   // the package caches the picture
  if (background) canvas.drawImage(background, rect);
  else canvas.fillRoundedRect(rect, 10, Color::blackColor().withAlpha(0.8));
}

}  // namespace kes
