/*
 * Builds the rows once, hidden, and reuses them for whatever list comes next. Filling takes
 * comments from the front of the caller's own list, so the same list can be passed on to a second
 * column.
 */
#include "Classes/UI/MediaPage/CommentPageView.h"

#include "Classes/UI/MediaPage/CommentCell.h"
#include "Classes/UI/MediaPage/CommentContentEntity.h"

CommentPageView::CommentPageView(const kes::Rect& frame) : kes::View(frame) {
  setBackgroundColor(kes::Color::clearColor());
  double y = -5;
  for (size_t i = 0; i < kRows; ++i) {
    auto cell = std::make_shared<CommentCell>();
    cell->init();
    cell->setFrame({0, y, CommentCell::defaultCellSize().width, CommentCell::defaultCellSize().height});
    cell->setHidden(true);
    y += CommentCell::defaultCellSize().height;
    addSubview(cell);
    cellArray.push_back(cell);
  }
}

void CommentPageView::resetPageView() {
  for (auto& cell : cellArray) {
    cell->resetCell();
    cell->setHidden(true);
  }
}

std::vector<std::shared_ptr<CommentContentEntity>>& CommentPageView::loadCommentData(
    std::vector<std::shared_ptr<CommentContentEntity>>& comments) {
  for (size_t i = 0; i < cellArray.size() && !comments.empty(); ++i) {
    auto comment = comments.front();
    comments.erase(comments.begin());
    auto& cell = *cellArray[i];
    // A null entry still uses up a row.
    if (comment) cell.setValuesWithCommentEntity(*comment);
    cell.setHidden(false);
    // The last filled row has no line under it. With 9 comments the first column takes 7 and hides
    // the line of row 7; a second column given the same list takes 2 and hides the line of row 2.
    const bool last = i + 1 == cellArray.size() || comments.empty();
    cell.setSpliteLineHidden(last);
    if (last) break;
  }
  return comments;
}
