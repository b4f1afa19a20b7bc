/*
 * Builds a row of the right menu and switches it between its grey and white looks as a finger
 * enters or leaves. The owner fills in the label text and both picture names first, then calls
 * createSubViews(), which reads them along with the row's frame. The touch handlers bound there
 * swap the icon and recolour the label in place, without rebuilding anything.
 */
#include "Classes/UI/MainView/Menu/NavigationMenuButton.h"

#include "Classes/UI/MainView/Menu/KesLabel.h"
#include "Platform/Foundation/Log.h"

namespace {
const kes::Color kLabelGrey{0.396, 0.396, 0.396, 1};

std::shared_ptr<kes::View> hairline(const kes::Rect& frame, const kes::Color& color) {
  auto view = std::make_shared<kes::View>(frame);
  view->setBackgroundColor(color);
  view->setUserInteractionEnabled(false);
  return view;
}
}  // namespace

NavigationMenuButton::NavigationMenuButton(const kes::Rect& frame) : kes::Button(frame) {}

void NavigationMenuButton::createSubViews() {
  createButton();
  createLeftImage();
  createRightLabel();
  createBottomLine();
}

void NavigationMenuButton::createButton() {
  setBackgroundColor(kes::Color::clearColor());
  std::weak_ptr<kes::View> self = shared_from_this();
  // The handlers are added to this row itself, so the sender is a NavigationMenuButton and the
  // cast holds.
  auto row = [](kes::Control& sender) -> NavigationMenuButton& { return static_cast<NavigationMenuButton&>(sender); };
  addTarget(self, kes::ControlEventTouchDown, [row](kes::Control& s) { row(s).buttonPressDown(); });
  addTarget(self, kes::ControlEventTouchDragExit, [row](kes::Control& s) { row(s).changeToNormalState(); });
  addTarget(self, kes::ControlEventTouchDragEnter, [row](kes::Control& s) { row(s).changeToSelectedState(); });
}

void NavigationMenuButton::createLeftImage() {
  const kes::Image icon = kes::Image::imageNamed(strLeftImageName);
  // The frame takes the size of the normal icon. The white icon is later shown in the same frame,
  // which is not resized for it.
  leftImage = std::make_shared<kes::ImageView>(kes::Rect(22, 12, icon.size().width, icon.size().height));
  leftImage->setImage(icon);
  leftImage->setBackgroundColor(kes::Color::clearColor());
  addSubview(leftImage);
}

void NavigationMenuButton::createRightLabel() {
  // In a row 46 high the label's middle is at -1 + 24 = 23, the middle of the row. The width runs
  // to the right edge: a row 248 wide leaves 185.
  rightLabel = std::make_shared<kes::Label>(kes::Rect(63, -1, frame().width() - 63, 48));
  rightLabel->setBackgroundColor(kes::Color::clearColor());
  strLabelText = KesLabel::textFittingWidth(strLabelText, rightLabel->font(), kLabelWidthLimit);
  rightLabel->setText(strLabelText);
  rightLabel->setTextColor(kLabelGrey);
  rightLabel->setHighlightedTextColor(kLabelGrey);
  rightLabel->setFont(kes::Font::fontWithName("HelveticaNeue", 18));
  rightLabel->setShadowColor(kes::Color::whiteColor());
  rightLabel->setShadowOffset({0, 1});
  addSubview(rightLabel);
}

// Despite its name, bottomWhiteLine lies at the top, y 0; the grey line is the one at the bottom,
// at y 45 in a row 46 high.
void NavigationMenuButton::createBottomLine() {
  bottomWhiteLine = hairline({0, 0, frame().width(), 1}, {1, 1, 1, 0.7});
  addSubview(bottomWhiteLine);
  bottomGrayLine = hairline({0, frame().height() - 1, frame().width(), 1}, {0.8, 0.8, 0.8, 0.8});
  addSubview(bottomGrayLine);
}

void NavigationMenuButton::buttonPressDown() {
  if (bottomWhiteLine) bottomWhiteLine->setHidden(true);
  changeToSelectedState();
}

// The shadow goes as well as the grey, since a white shadow would blur white text. Before
// createSubViews() has run there is no icon or label, and the call just logs.
void NavigationMenuButton::changeToSelectedState() {
  if (leftImage) leftImage->setImage(kes::Image::imageNamed(strLeftWhiteImageName));
  if (!rightLabel) {
    KES_LOG_TRACE();
    return;
  }
  rightLabel->setShadowColor(kes::Color::clearColor());
  rightLabel->setTextColor(kes::Color::whiteColor());
}

void NavigationMenuButton::changeToNormalState() {
  if (leftImage) leftImage->setImage(kes::Image::imageNamed(strLeftImageName));
  if (!rightLabel) {
    KES_LOG_TRACE();
    return;
  }
  rightLabel->setShadowColor(kes::Color::whiteColor());
  rightLabel->setTextColor(kLabelGrey);
}
