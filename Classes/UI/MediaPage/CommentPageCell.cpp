/*
 * Shows two comment pages side by side and switches between a loading state and a filled one.
 * resetPageCell enters the loading state and starts a one-shot timer. Either setValuesWithData
 * arrives with comments or the timer runs out, and both ways end in the filled state.
 */
#include "Classes/UI/MediaPage/CommentPageCell.h"

#include "Classes/UI/MediaPage/CommentPageView.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Timer.h"

CommentPageCell::CommentPageCell(const kes::Rect& frame) : kes::View(frame) {
  setBackgroundColor(kes::Color::clearColor());
  leftPageView = std::make_shared<CommentPageView>(kes::Rect{15, 0, 469, 623});
  rightPageView = std::make_shared<CommentPageView>(kes::Rect{528, 0, 469, 623});
  lineImageView = std::make_shared<kes::ImageView>(kes::Rect{511, 0, 1, 616});
  lineImageView->setImage(kes::Image::imageNamed("mp_splitline.png"));
  loadingAni = std::make_shared<kes::ActivityIndicatorView>(kes::ActivityIndicatorViewStyle::Gray);
  loadingAni->setFrame({492, 295, 40, 40});
  for (const auto& part : std::initializer_list<std::shared_ptr<kes::View>>{leftPageView, rightPageView, lineImageView,
                                                                           loadingAni}) {
    addSubview(part);
  }
}

// Stops a pending timer, so none outlives the cell.
CommentPageCell::~CommentPageCell() { stopTimer(); }

void CommentPageCell::stopTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void CommentPageCell::resetPageCell() {
  // Cancels the timer of an earlier load, which could otherwise end the new one too soon.
  stopTimer();
  leftPageView->resetPageView();
  rightPageView->resetPageView();
  leftPageView->setHidden(true);
  rightPageView->setHidden(true);
  lineImageView->setHidden(true);
  loadingAni->setHidden(false);
  loadingAni->startAnimating();
  std::weak_ptr<kes::View> weakSelf = weak_from_this();
  // The weak pointer lets the cell go while the timer is pending.
  timer_ = kes::RunLoop::main().schedule(kLoadingSeconds, false, [weakSelf] {
    if (auto cell = std::static_pointer_cast<CommentPageCell>(weakSelf.lock())) cell->animationTimeout();
  });
}

void CommentPageCell::setValuesWithData(std::vector<std::shared_ptr<CommentContentEntity>> comments) {
  // Without this, a late timeout would replace the comments with an empty list.
  stopTimer();
  leftPageView->loadCommentData(comments);
  rightPageView->loadCommentData(comments);
  leftPageView->setHidden(false);
  rightPageView->setHidden(false);
  lineImageView->setHidden(false);
  loadingAni->stopAnimating();
  loadingAni->setHidden(true);
}

// An empty list ends the spinner and shows both pages without comments.
void CommentPageCell::animationTimeout() { setValuesWithData({}); }
