// One screen page of the comment screen: two columns of 7 comments with a
// line between them, and a spinner while the page's comments are asked for
// (at most 10 s, then the page shows empty). Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/View.h"

class CommentContentEntity;
class CommentPageView;

namespace kes {
class Timer;
}

class CommentPageCell : public kes::View {
 public:
  static constexpr double kLoadingSeconds = 10.0;

  explicit CommentPageCell(const kes::Rect& frame);
  ~CommentPageCell() override;

  std::shared_ptr<CommentPageView> leftPageView;
  std::shared_ptr<CommentPageView> rightPageView;
  std::shared_ptr<kes::ImageView> lineImageView;
  std::shared_ptr<kes::ActivityIndicatorView> loadingAni;

  void resetPageCell();
  void setValuesWithData(std::vector<std::shared_ptr<CommentContentEntity>> comments);
  void animationTimeout();
  bool isLoading() const { return loadingAni->isAnimating(); }

 private:
  void stopTimer();
  std::shared_ptr<kes::Timer> timer_;
};
