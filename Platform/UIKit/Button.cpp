/*
 * Setters store values in one map per kind of content, keyed by control state. refreshContent()
 * looks up what the current state shows and pushes it into the label and the image view. Layout
 * then treats picture and title as one group, with the picture on the left. The background image
 * is no subview: draw() paints it itself, dimmed by the same rule as the rest.
 */
#include "Platform/UIKit/Button.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Canvas.h"

namespace kes {

namespace {

// How opaque a disabled button's content is when it has no disabled look.
constexpr double kDimmedAlpha = 0.4;

// The opacity of the content: dimmed while disabled, unless some value was
// set for the disabled state (then that look is the button's own).
template <typename... Maps>
double contentAlpha(bool enabled, const Maps&... values) {
  auto disabledLook = [](const auto& map) {
    // A combined key that includes the disabled bit, such as disabled with selected, counts too.
    return std::any_of(map.begin(), map.end(), [](const auto& v) { return (v.first & ControlStateDisabled) != 0; });
  };
  return enabled || (disabledLook(values) || ...) ? 1.0 : kDimmedAlpha;
}

}  // namespace

Button::Button() : Button(Rect()) {}

Button::Button(const Rect& frame) : Control(frame) {
  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setBackgroundColor(Color::clearColor());
  titleLabel_->setFont(Font::boldSystemFontOfSize(15));
  titleLabel_->setTextAlignment(TextAlignment::Center);
  titleLabel_->setShadowOffset(Size(0, 0));
  imageView_ = std::make_shared<ImageView>();
  addSubview(imageView_);
  addSubview(titleLabel_);
  titleColors_[ControlStateNormal] = Color::whiteColor();
  // With no title or picture set yet, this hides both subviews.
  refreshContent();
}

// A combined state falls back to its parts (selected, then highlighted,
// then disabled), then to normal.
template <typename T>
const T* Button::lookUp(const std::map<unsigned, T>& values, unsigned state) {
  const unsigned order[] = {state, state & ControlStateSelected, state & ControlStateHighlighted,
                            state & ControlStateDisabled};
  for (unsigned s : order) {
    // A part whose bit is not set masks to normal. Without this skip, a highlighted and disabled
    // button with values for normal and disabled would stop at normal on the selected step and
    // never reach its disabled value.
    if (s == ControlStateNormal) continue;   // normal only as the last resort
    if (auto it = values.find(s); it != values.end()) return &it->second;
  }
  auto it = values.find(ControlStateNormal);
  // The result points into the map, or is null when not even normal has a value; the getters copy
  // it at once or answer their own default.
  return it != values.end() ? &it->second : nullptr;
}

void Button::setTitle(const std::string& title, unsigned state) {
  titles_[state] = title;
  refreshContent();
}
void Button::setTitleColor(const Color& color, unsigned state) {
  titleColors_[state] = color;
  refreshContent();
}
void Button::setTitleShadowColor(const Color& color, unsigned state) {
  titleShadowColors_[state] = color;
  refreshContent();
}
void Button::setImage(const Image& image, unsigned state) {
  images_[state] = image;
  refreshContent();
}
void Button::setBackgroundImage(const Image& image, unsigned state) {
  backgrounds_[state] = image;
  // The label and the image view do not show the background, so for other states a redraw is
  // enough.
  if (state & ControlStateDisabled) refreshContent();   // the button now has a disabled look of its own
  setNeedsDisplay();
}

std::string Button::titleForState(unsigned state) const {
  const auto* v = lookUp(titles_, state);
  return v ? *v : std::string();
}
Color Button::titleColorForState(unsigned state) const {
  const auto* v = lookUp(titleColors_, state);
  return v ? *v : Color::whiteColor();
}
Color Button::titleShadowColorForState(unsigned state) const {
  const auto* v = lookUp(titleShadowColors_, state);
  return v ? *v : Color::clearColor();
}
Image Button::imageForState(unsigned state) const {
  const auto* v = lookUp(images_, state);
  return v ? *v : Image();
}
Image Button::backgroundImageForState(unsigned state) const {
  const auto* v = lookUp(backgrounds_, state);
  return v ? *v : Image();
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
  contentInsets_ = insets;
  setNeedsLayout();
}
void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
  titleInsets_ = insets;
  setNeedsLayout();
}
void Button::setImageEdgeInsets(const EdgeInsets& insets) {
  imageInsets_ = insets;
  setNeedsLayout();
}

void Button::setEnabled(bool enabled) {
  if (enabled == isEnabled()) return;
  // The base class must take the new value first, because refreshContent() reads the state back
  // from it.
  Control::setEnabled(enabled);
  refreshContent();
}
void Button::setSelected(bool selected) {
  if (selected == isSelected()) return;
  Control::setSelected(selected);
  refreshContent();
}
void Button::setHighlighted(bool highlighted) {
  if (highlighted == isHighlighted()) return;
  Control::setHighlighted(highlighted);
  refreshContent();
}

void Button::refreshContent() {
  const unsigned s = state();
  const double alpha = contentAlpha(isEnabled(), titles_, titleColors_, titleShadowColors_, images_, backgrounds_);
  const Color title = titleColorForState(s);
  titleLabel_->setText(titleForState(s));
  // Dimming multiplies the colour's own alpha: a title at 0.5 on a disabled button without a
  // disabled look is drawn at 0.5 * 0.4 = 0.2.
  titleLabel_->setTextColor(title.withAlpha(title.alpha * alpha));
  titleLabel_->setShadowColor(titleShadowColorForState(s));
  titleLabel_->setHidden(titleLabel_->text().empty());
  const Image image = imageForState(s);
  imageView_->setImage(image);
  imageView_->setHidden(!image);
  imageView_->setAlpha(alpha);
  setNeedsLayout();
  setNeedsDisplay();
}

// Measures the text the label holds now, so it is right for the current state only after
// refreshContent() has run.
Size Button::titleSize() const {
  const std::string& t = titleLabel_->text();
  return t.empty() ? Size() : titleLabel_->font().sizeWithText(t);
}

Size Button::imageSize() const {
  const Image image = currentImage();
  return image ? image.size() : Size();
}

Rect Button::contentRectForBounds(const Rect& bounds) const { return bounds.inset(contentInsets_); }

// Places the group of picture and title; offset is where the item starts within it. With an area
// from 0 to 100, a picture 20 wide and a title 40 wide, the centred group starts at 50 - 30 = 20,
// so the picture stands at 20 and the title, with offset 20, at 40. Each item passes an area with
// its own insets taken off, so the insets can move one without the other.
double Button::placeX(const Rect& area, double width, double offset) const {
  const double total = titleSize().width + imageSize().width;
  switch (contentHorizontalAlignment()) {
    case ControlContentHorizontalAlignment::Left: return area.x() + offset;
    case ControlContentHorizontalAlignment::Right: return area.maxX() - total + offset;
    case ControlContentHorizontalAlignment::Fill:
    case ControlContentHorizontalAlignment::Center: break;
  }
  // Rounded down before the offset is added, so the group starts at a whole coordinate.
  return std::floor(area.midX() - total * 0.5) + offset;
}

double Button::placeY(const Rect& area, double height) const {
  switch (contentVerticalAlignment()) {
    case ControlContentVerticalAlignment::Top: return area.y();
    case ControlContentVerticalAlignment::Bottom: return area.maxY() - height;
    case ControlContentVerticalAlignment::Fill: return area.y();
    case ControlContentVerticalAlignment::Center: break;
  }
  return std::floor(area.midY() - height * 0.5);
}

Rect Button::imageRectForContentRect(const Rect& content) const {
  const Size s = imageSize();
  const Rect area = content.inset(imageInsets_);
  const bool fillHeight = contentVerticalAlignment() == ControlContentVerticalAlignment::Fill;
  // With Fill the picture takes the full height of its area, and placeY() then answers the top
  // edge.
  const double h = fillHeight ? area.height() : s.height;
  // A picture alone in a filling button stretches across it.
  if (contentHorizontalAlignment() == ControlContentHorizontalAlignment::Fill && titleSize().width == 0)
    return {area.x(), placeY(area, h), area.width(), h};
  return {placeX(area, s.width, 0), placeY(area, h), s.width, h};
}

Rect Button::titleRectForContentRect(const Rect& content) const {
  Size s = titleSize();
  const Rect area = content.inset(titleInsets_);
  const double imageWidth = imageSize().width;
  if (contentHorizontalAlignment() == ControlContentHorizontalAlignment::Fill) {
    // In a filling button the title gets all the width right of the picture, or zero when the
    // picture leaves none.
    const double x = area.x() + imageWidth;
    return {x, placeY(area, s.height), std::max(0.0, area.maxX() - x), s.height};
  }
  double x = placeX(area, s.width, imageWidth);
  // A title wider than its room is cut at the room's edges.
  const double room = std::max(0.0, area.maxX() - std::max(x, area.x()));
  // A title 140 wide centred in an area from 0 to 100 would start at -20. The room is measured
  // from the area's left edge, giving 100, so the title ends up at 0 with width 100.
  if (x < area.x()) x = area.x();
  s.width = std::min(s.width, room);
  const double h = contentVerticalAlignment() == ControlContentVerticalAlignment::Fill ? area.height() : s.height;
  return {x, placeY(area, h), s.width, h};
}

// Ignores the offered size. Only the content insets count; title and image insets shift things
// without asking for more space. A title of 40 by 18 and a picture of 20 by 20 with insets of 5
// all round need 70 by 30, and a background of 80 by 24 raises that to 80 by 30.
Size Button::sizeThatFits(Size) const {
  const Size t = titleSize(), i = imageSize();
  Size s(t.width + i.width + contentInsets_.left + contentInsets_.right,
         std::max(t.height, i.height) + contentInsets_.top + contentInsets_.bottom);
  if (const Image bg = currentBackgroundImage()) {
    s.width = std::max(s.width, bg.size().width);
    s.height = std::max(s.height, bg.size().height);
  }
  return s;
}

void Button::layoutSubviews() {
  const Rect content = contentRectForBounds(bounds());
  imageView_->setFrame(imageRectForContentRect(content));
  titleLabel_->setFrame(titleRectForContentRect(content));
}

void Button::draw(Canvas& canvas, const Rect& rect) {
  const Image bg = currentBackgroundImage();
  if (!bg) return;
  // The alpha set on the image view does not reach what the button paints itself, so the dimming
  // is worked out again here.
  canvas.drawImage(bg, rect, contentAlpha(isEnabled(), titles_, titleColors_, titleShadowColors_, images_, backgrounds_));
}

}  // namespace kes
