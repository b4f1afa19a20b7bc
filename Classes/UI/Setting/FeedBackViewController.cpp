/*
 * Hosts the feedback form and carries a submission through to its result. The form calls
 * submitMessage, a new distributor sends the request and reports to ReloadDataWithType, and both
 * the reply and a failure to send end in submissionEnded, which takes down the wait prompt that
 * the form put up. Scrolling runs apart from this: changeString records whether a field is being
 * edited, and a delayed restore consults it before moving anything. buildForm makes each new form
 * and resets the scroller with it.
 */
#include "Classes/UI/Setting/FeedBackViewController.h"

#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/UI/Setting/FeedBackDistribute.h"
#include "Classes/UI/Setting/FeedBackView.h"
#include "Classes/UI/Setting/SettingPageParts.h"
#include "Platform/Foundation/RunLoop.h"

std::shared_ptr<FeedBackViewController> FeedBackViewController::self() {
  return std::static_pointer_cast<FeedBackViewController>(shared_from_this());
}

// The first use of view() loads the page; the result is not needed here.
void FeedBackViewController::init() { view(); }

void FeedBackViewController::loadView() { setView(std::make_shared<kes::View>(pageFrame())); }

void FeedBackViewController::viewDidLoad() {
  // Added before the scroller, so it lies beneath it. The scroller's clear background lets the
  // picture show once the form is removed, and the scroller itself can stay in place.
  thanksView = std::make_shared<kes::ImageView>(kes::Rect(0, 0, 500, 553));
  thanksView->setImage(kes::Image::imageNamed("FeedBackThanksImage"));
  thanksView->setHidden(true);
  view()->addSubview(thanksView);

  feedBackScroller = std::make_shared<kes::ScrollView>(scrollerFrame());
  feedBackScroller->setBackgroundColor(kes::Color::clearColor());
  feedBackScroller->setContentSize(scrollerFrame().size);
  feedBackScroller->setBounces(false);
  feedBackScroller->setShowsVerticalScrollIndicator(false);
  view()->addSubview(feedBackScroller);
  // Needs feedBackScroller, so it can run only after the scroller has been made.
  buildForm();

  createTitleView();
}

void FeedBackViewController::createTitleView() {
  titleView = std::make_shared<kes::View>(kes::Rect(0.6, 0, 498.8, 47));
  titleView->setAlpha(0);
  auto bar = std::make_shared<kes::ImageView>(kes::Rect(0, 0, titleView->frame().width(), 47));
  bar->setImage(kes::Image::imageNamed("titleBackGround.png").stretchableImageWithLeftCapWidth(12, 12));
  titleView->addSubview(bar);

  buttonBack = SettingPageParts::backButton();
  buttonBack->addTarget(weak_from_this(), kes::ControlEventTouchUpInside, [this](kes::Control&) { buttonBackClicked(); });
  titleView->addSubview(buttonBack);
  view()->addSubview(titleView);

  // On the page, not in the title bar.
  centerTitle = SettingPageParts::titleLabel({150, 0, 200, 47}, "问题反馈", 51);
  view()->addSubview(centerTitle);
}

void FeedBackViewController::buildForm() {
  if (feedBackView) {
    // The old form gives up the keyboard while it is still in the view tree; otherwise a field
    // about to vanish could go on holding it.
    feedBackView->endEditing();
    feedBackView->removeFromSuperview();
  }
  feedBackView = std::make_shared<FeedBackView>(formFrame());
  // Set before init(), so the form has its page from the moment its fields can report editing. The
  // form holds it weakly, so page and form do not keep each other alive.
  feedBackView->feedBackDelegate = self();
  feedBackView->init();
  // Editing may have left the content 800 high and scrolled by up to 200; without this reset the
  // new form would appear shifted upwards.
  feedBackScroller->setContentSize(scrollerFrame().size);
  feedBackScroller->setContentOffset({0, 0});
  feedBackScroller->addSubview(feedBackView);
}

void FeedBackViewController::showTitleView(float duration) { SettingPageParts::fade(titleView, 1, duration); }

void FeedBackViewController::hideTitleView(float duration) { SettingPageParts::fade(titleView, 0, duration); }

void FeedBackViewController::showFeedBackView() {
  // Makes sure the page is loaded, since thanksView and the scroller used below are created in
  // viewDidLoad.
  view();
  thanksView->setHidden(true);
  buildForm();
}

void FeedBackViewController::buttonBackClicked() {
  auto panel = settingViewDelegate.lock();
  if (!panel) return;
  panel->moveSettingViewRight();
  panel->moveFeedBackViewRight();
}

void FeedBackViewController::submitMessage(const std::vector<std::string>& message) {
  // Missing elements become empty texts; a form without a contact sends two elements, so its type
  // arrives here as "".
  const std::string problem = message.size() > 0 ? message[0] : "";
  const std::string contact = message.size() > 1 ? message[1] : "";
  const std::string type = message.size() > 2 ? message[2] : "";
  feedBackDistribute = std::make_shared<FeedBackDistribute>();
  // The delegate must be in place before the request is sent, or an early outcome would have no
  // listener.
  feedBackDistribute->reloadDelegate = self();
  // Without an id the submission is ended on the spot, so the wait prompt does not stay up.
  if (!feedBackDistribute->requestFeedBackResultWithKey(problem, contact, type)) submissionEnded(false);
}

void FeedBackViewController::ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) {
  if (!entity || entity->dataType != static_cast<int>(FeedBackDistribute::kRequestType)) return;
  // Only 0 counts as stored; any other value, a cancelled request included, is treated as a
  // failure and leaves the form in place.
  submissionEnded(entity->returnType == 0);
}

// Only a stored submission is thanked for; otherwise the user keeps what
// was typed and may try again.
void FeedBackViewController::submissionEnded(bool stored) {
  KesPrompt& prompt = KesPrompt::sharedInstance();
  prompt.hidePromptWithType(KesPromptType::Waiting);
  if (!stored) {
    prompt.showPromptWithType(KesPromptType::ConnectionFailed);
    return;
  }
  // The form is taken off the screen but still held in feedBackView until buildForm replaces it;
  // removing it there a second time does no harm.
  if (feedBackView) {
    feedBackView->endEditing();
    feedBackView->removeFromSuperview();
  }
  thanksView->setHidden(false);
}

void FeedBackViewController::changScrollViewFrame(bool editing, bool isProblemText) {
  if (editing) {
    changeString = "1";
    // The scroller is 553 high, so content of that same height leaves no room to scroll. At 800 it
    // can move by up to 800 - 553 = 247, which covers both offsets.
    feedBackScroller->setContentSize({scrollerFrame().width(), kEditingContentHeight});
    // The contact field sits at 310 in the form, so an offset of 200 shows it at 110 in the
    // scroller; the problem text at 72 needs only 10 and shows at 62.
    feedBackScroller->setContentOffset({0, isProblemText ? kProblemTextOffset : kContactOffset}, true);
    return;
  }
  changeString = "0";
  // Weak, so the pending timer does not keep a closed page alive.
  std::weak_ptr<FeedBackViewController> weak = self();
  // The delay covers a move between fields: the first field's end sets "0", the next one's begin
  // sets "1" within 0.1 s, and the restore then finds "1" and leaves the scroller alone.
  kes::RunLoop::main().schedule(kRestoreDelaySeconds, false, [weak] {
    if (auto page = weak.lock()) page->restoreScrollerIfIdle();
  });
}

// Another field may have begun editing during the delay: then nothing moves.
void FeedBackViewController::restoreScrollerIfIdle() {
  if (changeString != "0") return;
  // The closures share ownership of the scroller alone, so it survives until the animation is over
  // without the page being retained.
  auto scroller = feedBackScroller;
  // The content shrinks to 553 first, and only when that has finished does the completion scroll
  // back to the top.
  kes::View::animate(
      kRestoreSeconds, [scroller] { scroller->setContentSize(scrollerFrame().size); },
      [scroller](bool) { scroller->setContentOffset({0, 0}, true); });
}
