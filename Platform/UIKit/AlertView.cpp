/*
 * Builds a modal box from a title, a message and button titles, and hangs it in a screen-sized
 * mask on the key window. show() makes the mask first, because buildContent() centres the box by
 * the mask's bounds, and then puts the alert inside it. The weak mask_ doubles as the visible
 * flag. A tap goes through buttonTapped() to the delegate and on to
 * dismissWithClickedButtonIndex(), which clears mask_ and takes the views down.
 */
#include "Platform/UIKit/AlertView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/Log.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/Window.h"

namespace kes {

namespace {
constexpr double kPadding = 14;
constexpr double kGap = 8;
constexpr double kButtonHeight = 43;
const Color kBoxColor = Color::rgb255(22, 38, 82, 0.93);

// A rounded face for the buttons, stretched by its caps.
Image buttonFace(const Color& fill) {
  // Caps of 10 on a 21 point image leave one column and one row in the middle to stretch, so the
  // rounded corners keep their shape at any button size.
  Image image = Image::blank(21, 21);
  {
    Canvas canvas(image);
    canvas.fillRoundedRect(Rect(0.5, 0.5, 20, 20), 6, fill);
    canvas.strokeRoundedRect(Rect(0.5, 0.5, 20, 20), 6, Color::whiteColor().withAlpha(0.5), 1);
  }
  return image.stretchableImageWithLeftCapWidth(10, 10);
}

std::shared_ptr<Label> alertLabel(const Font& font) {
  auto label = std::make_shared<Label>();
  label->setBackgroundColor(Color::clearColor());
  label->setTextColor(Color::whiteColor());
  label->setFont(font);
  label->setTextAlignment(TextAlignment::Center);
  label->setNumberOfLines(0);
  label->setLineBreakMode(LineBreakMode::WordWrap);
  return label;
}

// The landscape screen laid over a window: bounds 1024 x 768 turned as the
// window turns its root view.
std::shared_ptr<View> screenMask(Window& window) {
  auto mask = std::make_shared<View>();
  const AffineTransform t = window.screenToWindowTransform();
  const Size s = window.screenSize();
  // Only the turn is taken from the window's transform. Its translation is dropped because the
  // centre set below places the mask.
  mask->setTransform(AffineTransform(t.a, t.b, t.c, t.d, 0, 0));
  mask->setBounds(Rect(0, 0, s.width, s.height));
  mask->setCenter(window.bounds().center());
  mask->setBackgroundColor(Color::blackColor().withAlpha(0.4));
  return mask;
}
}  // namespace

AlertView::AlertView(std::optional<std::string> title, const std::string& message,
                     std::weak_ptr<AlertViewDelegate> delegate, std::optional<std::string> cancelButtonTitle,
                     const std::vector<std::string>& otherButtonTitles)
    : delegate(std::move(delegate)), title_(std::move(title)), message_(message) {
  // An empty cancel title still makes a button; only nullopt leaves it out, and then the other
  // buttons start at index 0.
  if (cancelButtonTitle) {
    cancelIndex_ = 0;
    buttonTitles_.push_back(*cancelButtonTitle);
  }
  for (const auto& t : otherButtonTitles) buttonTitles_.push_back(t);
  titleLabel_ = alertLabel(Font::boldSystemFontOfSize(18));
  messageLabel_ = alertLabel(Font::systemFontOfSize(16));
  addSubview(titleLabel_);
  addSubview(messageLabel_);
}

AlertView::~AlertView() = default;

void AlertView::setTitle(std::optional<std::string> title) {
  title_ = std::move(title);
  setNeedsLayout();
}

void AlertView::setMessage(const std::string& message) {
  message_ = message;
  setNeedsLayout();
}

int AlertView::addButtonWithTitle(const std::string& title) {
  buttonTitles_.push_back(title);
  // One more button can change the whole arrangement, as two share a row but three stack, so all
  // of them are made anew and the box is resized. Before show() the title alone is enough.
  if (isVisible()) buildContent();
  return numberOfButtons() - 1;
}

std::string AlertView::buttonTitleAtIndex(int index) const {
  return index >= 0 && index < numberOfButtons() ? buttonTitles_[index] : std::string();
}

int AlertView::firstOtherButtonIndex() const {
  // With a cancel button alone, first is 1 and the count is 1, so the result is -1.
  const int first = cancelIndex_ == 0 ? 1 : 0;
  return first < numberOfButtons() ? first : -1;
}

std::shared_ptr<Button> AlertView::buttonAtIndex(int index) const {
  return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[index] : nullptr;
}

void AlertView::show() {
  if (isVisible()) return;
  Window* window = Window::keyWindow();
  if (!window) {
    KES_LOG_ERROR();
    return;
  }
  auto mask = screenMask(*window);
  // Must be set before buildContent(), which reads the screen size through it.
  mask_ = mask;
  window->addSubview(mask);
  buildContent();
  // From here the mask holds the alert, which is why the alert has to be owned by a shared_ptr
  // already.
  mask->addSubview(shared_from_this());
  layoutIfNeeded();
}

void AlertView::buildContent() {
  // Also clears the buttons of an earlier showing, so an alert shown again doesn't collect
  // duplicates.
  for (auto& b : buttons_) b->removeFromSuperview();
  buttons_.clear();
  std::weak_ptr<View> weak = weak_from_this();
  for (int i = 0; i < numberOfButtons(); ++i) {
    auto button = std::make_shared<Button>();
    button->setTitle(buttonTitles_[i], ControlStateNormal);
    button->titleLabel().setFont(Font::boldSystemFontOfSize(i == cancelIndex_ ? 18 : 17));
    button->setBackgroundImage(buttonFace(Color::rgb255(60, 78, 125)), ControlStateNormal);
    button->setBackgroundImage(buttonFace(Color::rgb255(25, 110, 230)), ControlStateHighlighted);
    button->setTag(i);
    // The alert holds its buttons, so the action holds the alert weakly to avoid a cycle.
    button->addTarget(ControlEventTouchUpInside, [weak, i](Control&) {
      if (auto self = std::static_pointer_cast<AlertView>(weak.lock())) self->buttonTapped(i);
    });
    buttons_.push_back(button);
    addSubview(button);
  }
  // The box's size follows its content; it stands in the middle of the screen.
  const auto mask = mask_.lock();
  const Size screen = mask ? mask->bounds().size : Size(1024, 768);
  // Rounding the height up and the origin down keeps the box on whole points; on a screen 1024
  // wide, x is (1024 - 284) / 2 = 370.
  const double h = std::ceil(contentHeight());
  setFrame(Rect(std::floor((screen.width - kWidth) * 0.5), std::floor((screen.height - h) * 0.5), kWidth, h));
  setNeedsLayout();
}

// Adds up the same heights and gaps that layoutSubviews() steps through, so a change to one needs
// the same change in the other. With no title or message, two buttons give 14 + 43 + 14 = 71 and
// three give 14 + 129 + 16 + 14 = 173.
double AlertView::contentHeight() const {
  const double inner = kWidth - 2 * kPadding;
  double h = kPadding;
  if (title_) {
    const Font f = titleLabel_->font();
    // Taking at least the line height is what gives an empty title its line.
    h += std::max(f.lineHeight(), f.sizeWithText(*title_, Size(inner, 0), LineBreakMode::WordWrap).height) + kGap;
  }
  if (!message_.empty())
    h += messageLabel_->font().sizeWithText(message_, Size(inner, 0), LineBreakMode::WordWrap).height + kGap;
  const int n = numberOfButtons();
  const int rows = n == 2 ? 1 : n;
  h += rows * kButtonHeight + std::max(0, rows - 1) * kGap;
  return h + kPadding;
}

// Two buttons share a row (cancel on the left); otherwise they stack with the
// cancel button at the bottom.
Rect AlertView::buttonFrame(int index, int count, double top) const {
  const double inner = kWidth - 2 * kPadding;
  if (count == 2) {
    // The inner width is 284 - 28 = 256, so each button is 124 wide and the second starts at 14 +
    // 132 = 146.
    const double w = (inner - kGap) * 0.5;
    return {kPadding + index * (w + kGap), top, w, kButtonHeight};
  }
  int row = index;
  // With a cancel button and two others, indexes 0, 1, 2 go to rows 2, 0, 1. Without a cancel
  // button the rows follow the indexes.
  if (cancelIndex_ == 0 && count > 2) row = index == 0 ? count - 1 : index - 1;
  return {kPadding, top + row * (kButtonHeight + kGap), inner, kButtonHeight};
}

void AlertView::layoutSubviews() {
  const double inner = kWidth - 2 * kPadding;
  double y = kPadding;
  titleLabel_->setHidden(!title_);
  if (title_) {
    const Font f = titleLabel_->font();
    const double h = std::max(f.lineHeight(), f.sizeWithText(*title_, Size(inner, 0), LineBreakMode::WordWrap).height);
    titleLabel_->setText(*title_);
    titleLabel_->setFrame(Rect(kPadding, y, inner, h));
    y += h + kGap;
  }
  messageLabel_->setHidden(message_.empty());
  if (!message_.empty()) {
    const double h = messageLabel_->font().sizeWithText(message_, Size(inner, 0), LineBreakMode::WordWrap).height;
    messageLabel_->setText(message_);
    messageLabel_->setFrame(Rect(kPadding, y, inner, h));
    y += h + kGap;
  }
  // Counts the buttons already made, not the titles, so a layout before show() places none.
  const int n = static_cast<int>(buttons_.size());
  for (int i = 0; i < n; ++i) buttons_[i]->setFrame(buttonFrame(i, n, y));
}

void AlertView::draw(Canvas& canvas, const Rect& rect) {
  // The border is 2 wide and centred on its path, so an inset of 1 keeps it within the bounds.
  canvas.fillRoundedRect(rect.insetBy(1, 1), 10, kBoxColor);
  canvas.strokeRoundedRect(rect.insetBy(1, 1), 10, Color::whiteColor(), 2);
}

void AlertView::buttonTapped(int index) {
  // The delegate may dismiss the alert from its callback, which can drop the last other reference;
  // this one keeps the object alive until the end.
  auto keep = shared_from_this();
  if (auto d = delegate.lock()) d->alertViewClickedButtonAtIndex(*this, index);
  // Does nothing if the delegate has already dismissed the alert, so the dismissal calls aren't
  // sent twice.
  dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(int buttonIndex, bool) {
  if (!isVisible()) return;
  auto keep = shared_from_this();
  if (auto d = delegate.lock()) d->alertViewWillDismissWithButtonIndex(*this, buttonIndex);
  auto mask = mask_.lock();
  // Cleared before the views come down and the last callback runs, so the delegate then sees the
  // alert as not visible and may show it again.
  mask_.reset();
  removeFromSuperview();
  if (mask) mask->removeFromSuperview();
  if (auto d = delegate.lock()) d->alertViewDidDismissWithButtonIndex(*this, buttonIndex);
}

}  // namespace kes
