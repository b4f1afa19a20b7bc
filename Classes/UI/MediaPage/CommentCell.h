// The row of one comment: avatar, name, five stars, time, two lines of
// text and a separator line. The comments card and the comment screen use it.
// Make it with std::make_shared and then init(). Main thread only.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Net/RemoteImageView.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/View.h"

class CommentContentEntity;

class CommentCell : public kes::View {
 public:
  CommentCell();

  bool spliteLineHidden = true;
  std::shared_ptr<kes::RemoteImageView> iconImageView;
  std::shared_ptr<kes::Label> nameLabel;
  std::vector<std::shared_ptr<kes::ImageView>> starsArray;
  std::shared_ptr<kes::Label> timeLabel;
  std::shared_ptr<kes::Label> contentLabel;
  std::shared_ptr<kes::ImageView> splitLineImgView;

  static kes::Size cellSize() { return {470, 89}; }
  static kes::Size defaultCellSize() { return cellSize(); }
  static kes::Rect iconImgFrame() { return {11, 15, 51, 50}; }
  static constexpr double nameAndStarsOriginBeginX = 78;
  static constexpr double nameAndStarsOriginY = 15;
  static constexpr double nameAndStarsHeight = 15;
  static kes::Size nameSizeMax() { return {100, 14}; }
  static kes::Size starSize() { return {10, 10}; }
  static kes::Rect timeLabelFrame() { return {340, 15, 100, 14}; }
  static kes::Rect contentFrame() { return {78, 40, 362, 34}; }
  static kes::Rect spliteLineFrame() { return {78, 88, 374, 1}; }

  void init();
  void initWithCommentEntity(const std::shared_ptr<CommentContentEntity>& comment);
  void setValuesWithCommentEntity(const CommentContentEntity& comment);
  void resetCell();
  void setSpliteLineHidden(bool hidden);

  // The five star pictures of a writer's rating (missing 0, kept within 0..5).
  static std::array<std::string, 5> starImageNames(std::optional<double> stars);
};
