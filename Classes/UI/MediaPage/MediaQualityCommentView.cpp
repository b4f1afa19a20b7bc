/*
 * Fills a card with comment rows and, when comments remain, a button that reports to the delegate.
 * init() makes the title and the spinner that beginLoading() and endLoading() drive. refresh()
 * reads the card's current height to decide how many rows fit, so setoffsetCompareToDefaut() has
 * to come before it to count.
 */
#include "Classes/UI/MediaPage/MediaQualityCommentView.h"

#include <algorithm>

#include "Classes/UI/MediaPage/CommentCell.h"
#include "Classes/UI/MediaPage/CommentContentEntity.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UIKit/ImageView.h"

namespace {
constexpr double kFirstGap = 27;   // under the title
constexpr double kCellHeight = 89;
constexpr double kMoreButtonHeight = 44;
}  // namespace

MediaQualityCommentView::MediaQualityCommentView() : MediaCardView(defaultViewFrame()) {}

void MediaQualityCommentView::init() {
  createBackgroundAndTitle("精彩点评");
  titleLabel->setFrame(qualityCmtTitleFrame());
  loadingAni = std::make_shared<kes::ActivityIndicatorView>(kes::ActivityIndicatorViewStyle::Gray);
  centreSpinner();
  addSubview(loadingAni);
}

void MediaQualityCommentView::centreSpinner() {
  // Half of the 30-point spinner is 15. beginLoading() comes here again because the card may have
  // been resized since init().
  loadingAni->setFrame({bounds().width() / 2 - 15, bounds().height() / 2 - 15, 30, 30});
}

void MediaQualityCommentView::beginLoading() {
  centreSpinner();
  loadingAni->startAnimating();
}

void MediaQualityCommentView::endLoading() { loadingAni->stopAnimating(); }

void MediaQualityCommentView::setoffsetCompareToDefaut(double d) {
  const kes::Rect f = frame();
  // The bottom edge stays put: d = 45 turns top 313 and height 435 into 268 and 480, both ending
  // at 748.
  setFrame({f.x(), f.y() - d, f.width(), f.height() + d});
  reframeBackground();
}

size_t MediaQualityCommentView::fittingCells(double cardHeight, size_t listed, long total) {
  // A total of zero or less must leave here, as the cast below would make a negative one huge.
  if (listed == 0 || total <= 0) return 0;
  const size_t n = std::min(listed, static_cast<size_t>(total));
  double g = kFirstGap;
  size_t shown = 0;
  for (size_t i = 0; i < n; ++i) {
    // The last row may use the button's space only if no comment remains after it. At height 480,
    // 5 comments of 5 all fit (467 needed), but with 10 of 10 the fifth row needs 511, so 4 are
    // shown.
    const bool lastOfAll = i == n - 1 && static_cast<long>(n) == total;
    const double needed = g + kCellHeight + (lastOfAll ? 0 : kMoreButtonHeight);
    if (cardHeight < needed) break;
    // The 5 less on the first row makes g the bottom edge of the rows as refresh() places them: 27
    // + 84 = 111 = 22 + 89.
    g += i == 0 ? kCellHeight - 5 : kCellHeight;
    ++shown;
  }
  return shown;
}

std::string MediaQualityCommentView::moreText(long remaining) { return "还有" + std::to_string(remaining) + "条评论..."; }

void MediaQualityCommentView::refresh(const std::vector<std::shared_ptr<CommentContentEntity>>& comments,
                                      long totalNum) {
  const double height = frame().height();
  const size_t shown = fittingCells(height, comments.size(), totalNum);
  if (shown == 0) return;
  for (size_t i = 0; i < shown; ++i) {
    // The row before gets its line back once another follows it; the last row's line is hidden
    // after the loop.
    if (!cells.empty()) cells.back()->setSpliteLineHidden(false);
    auto cell = std::make_shared<CommentCell>();
    cell->initWithCommentEntity(comments[i]);
    cell->setFrame({0, 22 + kCellHeight * static_cast<double>(i), 470, kCellHeight});
    addSubview(cell);
    cells.push_back(cell);
  }
  cells.back()->setSpliteLineHidden(true);
  if (static_cast<long>(shown) >= totalNum) return;

  // One point above the button, which takes the last 44 points of the card.
  auto line = std::make_shared<kes::ImageView>(kes::Rect{0, height - 45, 470, 1});
  line->setImage(kes::Image::imageNamed("mp_splitline.png"));
  addSubview(line);
  moreCmtBtn = std::make_shared<kes::Button>(
      kes::Rect{0, height - kMoreButtonHeight, defaultMoreCmtBtnFrame().width(), kMoreButtonHeight});
  // Counted from the title's total, not from the list passed in: 4 rows of 10 leave 6.
  moreCmtBtn->setTitle(moreText(totalNum - static_cast<long>(shown)), kes::ControlStateNormal);
  moreCmtBtn->titleLabel().setFont(kes::Font::fontWithName("HelveticaNeue", 14));
  moreCmtBtn->setTitleColor({0.4, 0.4, 0.4, 1}, kes::ControlStateNormal);
  moreCmtBtn->setBackgroundColor(kes::Color::clearColor());
  moreCmtBtn->setBackgroundImage(kes::Image::imageNamed("mp_cmt_morebtn_press.png"), kes::ControlStateHighlighted);
  moreCmtBtn->setExclusiveTouch(true);
  std::weak_ptr<kes::View> self = weak_from_this();
  moreCmtBtn->addTarget(self, kes::ControlEventTouchUpInside, [this](kes::Control&) {
    if (auto d = delegate.lock()) d->didMeiaQualityCommentViewMoreCommentClicked(*this);
  });
  addSubview(moreCmtBtn);
}
