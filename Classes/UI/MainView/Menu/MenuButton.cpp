/*
 * Builds the parts menu rows share and reacts to touches on them. init() sets the pictures, colour
 * and frame and binds the touch events, but leaves out the hairlines: createSubViews() places them
 * from the row's frame, so it has to run once that is final. Until then the line pointers are
 * null, which is why the press handlers test them.
 */
#include "Classes/UI/MainView/Menu/MenuButton.h"

namespace {
std::shared_ptr<kes::View> line(const kes::Rect& frame, const kes::Color& color) {
  auto view = std::make_shared<kes::View>(frame);
  view->setBackgroundColor(color);
  view->setUserInteractionEnabled(false);
  return view;
}
}  // namespace

void MenuButton::init() {
  initItem();
  setAction();
}

void MenuButton::initItem() {
  titleWhiteLine.reset();
  grayLine.reset();
  lastWhiteLine.reset();
  setButtonInfo();
}

void MenuButton::setButtonInfo() {
  setBackgroundImage(kes::Image::imageNamed(getButtonBackPressImage()), kes::ControlStateHighlighted);
  setBackgroundColor(getViewBackColor());
  setFrame(getViewRect());
}

void MenuButton::createSubViews() {
  titleWhiteLine = line(getTitleWhiteLineRect(), getTitleWhiteLineColor());
  addSubview(titleWhiteLine);
  grayLine = line(getGrayLineRect(), getGrayLineColor());
  addSubview(grayLine);
  // In a row 46 high the grey line takes y 45 and this one y 46, just past the bottom edge.
  lastWhiteLine = line(getLastWhiteLineRect(), getLastWhilteLineColor());
  lastWhiteLine->setHidden(true);
  addSubview(lastWhiteLine);
}

// Needs an owning shared_ptr for shared_from_this(), so no constructor can call it. Calls through
// the member pointers stay virtual, so a subclass's override receives the touch.
void MenuButton::setAction() {
  std::weak_ptr<kes::View> self = shared_from_this();
  auto bind = [&](unsigned events, void (MenuButton::*handler)()) {
    addTarget(self, events, [handler](kes::Control& sender) { (static_cast<MenuButton&>(sender).*handler)(); });
  };
  bind(kes::ControlEventTouchDown, &MenuButton::buttonPressDown);
  bind(kes::ControlEventTouchUpInside, &MenuButton::buttonPressUpInside);
  bind(kes::ControlEventTouchUpOutside, &MenuButton::buttonPressUpOutside);
  bind(kes::ControlEventTouchDragExit, &MenuButton::buttonDragOut);
  bind(kes::ControlEventTouchDragEnter, &MenuButton::buttonDragIn);
}

void MenuButton::buttonPressDown() {
  if (titleWhiteLine) titleWhiteLine->setHidden(true);
}

void MenuButton::buttonPressUpInside() {
  if (titleWhiteLine) titleWhiteLine->setHidden(false);
}

void MenuButton::buttonPressUpOutside() {
  if (titleWhiteLine) titleWhiteLine->setHidden(false);
}
