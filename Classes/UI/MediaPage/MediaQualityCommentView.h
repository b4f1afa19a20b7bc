// The selected-comments card of the detail page ("精彩点评"): as many
// comment rows as fit the card, which fills the space the plot card leaves
// down to y 748, and a "还有%d条评论..." button when comments remain.
// Make it with std::make_shared and then init(). Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "Classes/UI/MediaPage/MediaCardView.h"
#include "Classes/UI/MediaPage/MediaQualityCommentViewDelegate.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"

class CommentCell;
class CommentContentEntity;

class MediaQualityCommentView : public MediaCardView {
 public:
  MediaQualityCommentView();

  std::weak_ptr<MediaQualityCommentViewDelegate> delegate;
  std::shared_ptr<kes::ActivityIndicatorView> loadingAni;
  std::vector<std::shared_ptr<CommentCell>> cells;
  std::shared_ptr<kes::Button> moreCmtBtn;

  static kes::Rect defaultViewFrame() { return {529, 313, 470, 435}; }
  static kes::Rect qualityCmtTitleFrame() { return {11, 11, 100, 14}; }
  static kes::Rect defaultMoreCmtBtnFrame() { return {0, 391, 470, 44}; }

  // How many rows fit a card of height F for n comments of a total.
  static size_t fittingCells(double cardHeight, size_t listed, long total);
  // "还有%d条评论..."
  static std::string moreText(long remaining);

  void init();
  void beginLoading();
  void endLoading();
  // The comments, with the title's total number of comments.
  void refresh(const std::vector<std::shared_ptr<CommentContentEntity>>& comments, long totalNum);
  // The top moves up by d and the height grows by d.
  void setoffsetCompareToDefaut(double d);

 private:
  void centreSpinner();
};
