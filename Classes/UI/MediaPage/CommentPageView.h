// One column of the comment screen: 7 comment rows from the top, the first
// at y −5, each next directly below.
#pragma once

#include <memory>
#include <vector>

#include "Platform/UIKit/View.h"

class CommentCell;
class CommentContentEntity;

class CommentPageView : public kes::View {
 public:
  static constexpr size_t kRows = 7;

  explicit CommentPageView(const kes::Rect& frame);

  std::vector<std::shared_ptr<CommentCell>> cellArray;

  void resetPageView();
  // Shows comments from the front of the list, removing each one it shows.
  std::vector<std::shared_ptr<CommentContentEntity>>& loadCommentData(
      std::vector<std::shared_ptr<CommentContentEntity>>& comments);
};
