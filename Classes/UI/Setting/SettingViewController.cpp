/*
 * Runs the settings panel: it slides in over a dimming cover, shows a list of rows, and swaps that
 * list for a feedback or an about page inside the same panel. The cover, the completed button and
 * the rows all end in pressButtonAction(), which picks the action by the sender's tag. pageTag_
 * holds the tag of the open page, or 0 while the list shows. setSuperView() must come before
 * createDismissButton(), which brings the panel in; closePanel() undoes that and gives up the
 * view.
 */
#include "Classes/UI/Setting/SettingViewController.h"

#include "Classes/UI/Setting/AboutViewController.h"
#include "Classes/UI/Setting/FeedBackViewController.h"
#include "Classes/UI/Setting/SettingPageParts.h"
#include "Platform/Graphics/Font.h"

namespace {

const kes::Color kDimColor = kes::Color::rgb255(31, 31, 31);
const kes::Color kRowTitleColor = kes::Color::rgb255(87, 87, 87);
const kes::Color kCompletedTitleColor = kes::Color::rgb255(51, 51, 51);
constexpr const char* kFontName = "HelveticaNeue";

kes::Image stretched(const char* name, int left, int top) {
  return kes::Image::imageNamed(name).stretchableImageWithLeftCapWidth(left, top);
}

}  // namespace

// The inherited shared_from_this() yields a base pointer, hence the cast. It works only once a
// shared pointer owns the controller, so not from a constructor.
std::shared_ptr<SettingViewController> SettingViewController::self() {
  return std::static_pointer_cast<SettingViewController>(shared_from_this());
}

void SettingViewController::init() { view()->setFrame(hiddenPanelFrame()); }

void SettingViewController::setSuperView(std::shared_ptr<kes::View> view) { superView = std::move(view); }

void SettingViewController::loadView() {
  auto panel = std::make_shared<kes::View>(hiddenPanelFrame());
  panel->setBackgroundColor(kes::Color::clearColor());
  // Clipping keeps the row list and the page holders from showing outside the panel while they
  // slide.
  panel->setClipsToBounds(true);
  setView(panel);
}

void SettingViewController::viewDidLoad() {
  // Added first, so that it lies behind the row list and the pages.
  backgroundImage = std::make_shared<kes::ImageView>(kes::Rect(0, 0, 500, 600));
  backgroundImage->setImage(stretched("SettingBackgroundImage.png", 12, 12));
  view()->addSubview(backgroundImage);

  // Has to exist before the two calls below, which add the title bar and the rows to it.
  settingView = std::make_shared<kes::View>(settingViewShownFrame());
  view()->addSubview(settingView);
  createSettingTitleView();
  createRows();

  // The holders start parked and outside the view tree; slidePageIn() adds one when its page
  // opens.
  feedbackView = std::make_shared<kes::View>(pageParkedFrame());
  aboutView = std::make_shared<kes::View>(pageParkedFrame());
}

void SettingViewController::createSettingTitleView() {
  settingTitleView = std::make_shared<kes::View>(kes::Rect(0.6, 0, 498.8, 47));
  auto bar = std::make_shared<kes::ImageView>(kes::Rect(0.5, 0, 498, 47));
  bar->setImage(stretched("titleBackGround.png", 12, 12));
  settingTitleView->addSubview(bar);

  centerTitle = SettingPageParts::titleLabel({150, 0, 200, 47}, "设置", 87);
  settingTitleView->addSubview(centerTitle);

  buttonCompleted = std::make_shared<kes::Button>(kes::Rect(420, 0, 80, 47));
  buttonCompleted->setTag(kCompletedButtonTag);
  buttonCompleted->setTitle("完成", kes::ControlStateNormal);
  buttonCompleted->titleLabel().setFont(kes::Font::fontWithName(kFontName, 14));
  buttonCompleted->setTitleColor(kCompletedTitleColor, kes::ControlStateNormal);
  buttonCompleted->setContentEdgeInsets({0, 8, 0, 0});
  buttonCompleted->setBackgroundImage(stretched("CompleteBtn.png", 12, 12), kes::ControlStateNormal);
  buttonCompleted->setBackgroundImage(stretched("CompleteBtn_press.png", 12, 12), kes::ControlStateHighlighted);
  followTouches(buttonCompleted);
  settingTitleView->addSubview(buttonCompleted);
  settingView->addSubview(settingTitleView);
}

void SettingViewController::createRows() {
  // The background spans 76 to 175. The first row ends at 76 + 49 = 125, where the one-point
  // separator lies, and the second runs from 126 to 126 + 49 = 175, so the two rows and the line
  // fill it exactly.
  feedBackAndGradeBackgroundImage = std::make_shared<kes::ImageView>(kes::Rect(30, 76, 440, 99));
  feedBackAndGradeBackgroundImage->setImage(stretched("ListImage.png", 7, 7));
  settingView->addSubview(feedBackAndGradeBackgroundImage);

  auto separator = std::make_shared<kes::ImageView>(kes::Rect(30, 125, 440, 1));
  separator->setImage(kes::Image::imageNamed("Setting_line"));
  settingView->addSubview(separator);

  buttonFeedBack = makeRow({30, 76, 440, 49}, "问题反馈", "ListUpPart-Press.png", kFeedBackButtonTag);
  buttonAbout = makeRow({30, 126, 440, 49}, "关于", "ListDownPart-Press.png", kAboutButtonTag);
}

std::shared_ptr<kes::Button> SettingViewController::makeRow(const kes::Rect& frame, const char* title,
                                                            const char* pressedImage, int tag) {
  auto row = std::make_shared<kes::Button>(frame);
  row->setTag(tag);
  row->setTitle(title, kes::ControlStateNormal);
  row->titleLabel().setFont(kes::Font::fontWithName(kFontName, 16));
  row->setTitleColor(kRowTitleColor, kes::ControlStateNormal);
  row->setContentHorizontalAlignment(kes::ControlContentHorizontalAlignment::Left);
  row->setContentEdgeInsets({0, 12, 0, 0});
  // Only the pressed state gets a picture; otherwise the list background that createRows() placed
  // earlier shows behind the row.
  row->setBackgroundImage(stretched(pressedImage, 12, 12), kes::ControlStateHighlighted);
  // Centred in the 49-point height: 18.5 + 12 + 18.5.
  auto arrow = std::make_shared<kes::ImageView>(kes::Rect(420, 18.5, 7, 12));
  arrow->setImage(kes::Image::imageNamed("NewArrow.png"));
  row->addSubview(arrow);
  followTouches(row);
  settingView->addSubview(row);
  return row;
}

// The three buttons of the panel are pressed one at a time: pressing one
// disables the other two until it is let go, however the touch ends.
void SettingViewController::followTouches(const std::shared_ptr<kes::Button>& button) {
  // Weak, because the controller owns these buttons and a strong owner would make a cycle.
  std::weak_ptr<void> owner = weak_from_this();
  button->addTarget(owner, kes::ControlEventTouchDown, [this](kes::Control& sender) { buttonTouchDown(sender); });
  button->addTarget(owner, kes::ControlEventTouchUpOutside | kes::ControlEventTouchCancel,
                    [this](kes::Control&) { enableButtons(); });
  button->addTarget(owner, kes::ControlEventTouchUpInside, [this](kes::Control& sender) { pressButtonAction(sender); });
}

void SettingViewController::buttonTouchDown(kes::Control& sender) {
  // With a finger on one row, a second finger can press neither the other row nor the completed
  // button.
  for (const auto& button : {buttonCompleted, buttonFeedBack, buttonAbout}) {
    if (button && button.get() != &sender) button->setEnabled(false);
  }
}

void SettingViewController::enableButtons() {
  for (const auto& button : {buttonCompleted, buttonFeedBack, buttonAbout}) {
    if (button) button->setEnabled(true);
  }
}

void SettingViewController::pressButtonAction(kes::Control& sender) {
  // A release inside the button comes only here, not to the handler for the other endings, so
  // without this call the other two buttons would stay disabled.
  enableButtons();
  switch (sender.tag()) {
    case kDismissButtonTag:
    case kCompletedButtonTag: closePanel(); break;
    case kFeedBackButtonTag: openFeedBackPage(); break;
    case kAboutButtonTag: openAboutPage(); break;
    default: break;
  }
}

// Brings the panel in: lays a clear button over superView, then darkens it and slides the panel to
// its shown frame in one animation. Without a super view nothing happens. Only the cover is added
// to superView here, not the panel itself.
void SettingViewController::createDismissButton() {
  if (!superView) return;
  dismissButton = std::make_shared<kes::Button>(kes::Rect(0, 0, 1024, 768));
  dismissButton->setTag(kDismissButtonTag);
  // Set outside the animation, so that the darkening starts from fully clear.
  dismissButton->setBackgroundColor(kDimColor.withAlpha(0));
  dismissButton->addTarget(weak_from_this(), kes::ControlEventTouchUpInside,
                           [this](kes::Control& sender) { pressButtonAction(sender); });
  superView->addSubview(dismissButton);
  auto button = dismissButton;
  auto panel = view();
  kes::View::animate(kAnimationSeconds, [button, panel] {
    button->setBackgroundColor(kDimColor.withAlpha(kDimmedAlpha));
    panel->setFrame(shownPanelFrame());
  });
}

// Slides the panel out while the cover clears, and takes both out of their parents only when the
// animation has ended. The cover may be null, if createDismissButton() made none; the panel still
// closes then.
void SettingViewController::closePanel() {
  endEditing();
  auto button = dismissButton;
  auto panel = view();
  // The completion block keeps the button and the panel alive until they are removed but holds the
  // controller only weakly, so a closing panel does not prolong its life.
  std::weak_ptr<SettingViewController> weak = self();
  kes::View::animate(
      kAnimationSeconds,
      [button, panel] {
        if (button) button->setBackgroundColor(kDimColor.withAlpha(0));
        panel->setFrame(hiddenPanelFrame());
      },
      [weak, button, panel](bool) {
        if (button) button->removeFromSuperview();
        panel->removeFromSuperview();
        if (auto controller = weak.lock()) controller->setView(nullptr);
      });
}

// The keyboard goes with the panel.
void SettingViewController::endEditing() {
  // The cast gives null when nothing is being edited or the responder is not a view. A field
  // outside this panel keeps its keyboard.
  auto* editing = dynamic_cast<kes::View*>(kes::Responder::currentFirstResponder());
  if (editing && editing->isDescendantOfView(view().get())) editing->resignFirstResponder();
}

void SettingViewController::openFeedBackPage() {
  // pageTag_ is set before the slide starts and stays non-zero until the page is sent back, so a
  // second tap during the animation cannot open a page on top of the first.
  if (pageTag_ != 0) return;
  pageTag_ = kFeedBackButtonTag;
  // The controller is made at the first opening and kept; a later opening only has it show its
  // view again, and the delegate stays as set.
  if (!feedBackViewController) {
    feedBackViewController = std::make_shared<FeedBackViewController>();
    feedBackViewController->setSettingViewDelegate(self());
    feedBackViewController->init();
  } else {
    feedBackViewController->showFeedBackView();
  }
  slidePageIn(feedbackView, feedBackViewController->view());
  feedBackViewController->showTitleView(static_cast<float>(kAnimationSeconds));
}

void SettingViewController::openAboutPage() {
  // Tests the same pageTag_ as the feedback page, so the two pages cannot be open together. A kept
  // about controller needs no preparation before it slides in again.
  if (pageTag_ != 0) return;
  pageTag_ = kAboutButtonTag;
  if (!aboutViewController) {
    aboutViewController = std::make_shared<AboutViewController>();
    aboutViewController->setSettingViewDelegate(self());
    aboutViewController->init();
  }
  slidePageIn(aboutView, aboutViewController->view());
  aboutViewController->showTitleView(static_cast<float>(kAnimationSeconds));
}

// The row list fades its title bar and moves out left while the page's
// holder comes in from the right.
void SettingViewController::slidePageIn(const std::shared_ptr<kes::View>& holder, const std::shared_ptr<kes::View>& page) {
  auto list = settingView;
  auto title = settingTitleView;
  // The holder joins the panel before the animation, since it must be in the view tree for its
  // slide from the parked frame to be seen.
  view()->addSubview(holder);
  holder->addSubview(page);
  kes::View::animate(kAnimationSeconds, [list, title, holder] {
    title->setAlpha(0);
    list->setFrame(settingViewMovedOutFrame());
    holder->setFrame(pageShownFrame());
  });
}

// Undoes the list's half of slidePageIn(): the title bar fades in and the rows return. The page's
// holder is not touched here, and the two methods below do not move the list, so going back takes
// this call and one of them.
void SettingViewController::moveSettingViewRight() {
  auto list = settingView;
  auto title = settingTitleView;
  if (!list) return;
  kes::View::animate(kAnimationSeconds, [list, title] {
    title->setAlpha(1);
    list->setFrame(settingViewShownFrame());
  });
}

void SettingViewController::moveFeedBackViewRight() {
  if (!feedBackViewController || !feedbackView) return;
  // Cleared as the slide begins, not when it ends, so a row pressed meanwhile can open a page at
  // once; that is how a new opening can interrupt this animation.
  pageTag_ = 0;
  feedBackViewController->hideTitleView(static_cast<float>(kAnimationSeconds));
  auto holder = feedbackView;
  kes::View::animate(
      kAnimationSeconds, [holder] { holder->setFrame(pageParkedFrame()); },
      [holder](bool finished) {
        if (finished) holder->removeFromSuperview();   // not when a new opening took the slide over
      });
}

void SettingViewController::moveAboutViewRight() {
  // Before the first opening there is no controller and nothing to send back, so pageTag_ is left
  // as it is.
  if (!aboutViewController || !aboutView) return;
  pageTag_ = 0;
  aboutViewController->hideTitleView(static_cast<float>(kAnimationSeconds));
  auto holder = aboutView;
  // The holder stays in the panel at its parked frame, and the next opening slides it in from
  // there.
  kes::View::animate(kAnimationSeconds, [holder] { holder->setFrame(pageParkedFrame()); });
}
