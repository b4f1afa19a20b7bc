// Told when the more-comments button of the comments card is tapped.
#pragma once

class MediaQualityCommentView;

class MediaQualityCommentViewDelegate {
 public:
  virtual ~MediaQualityCommentViewDelegate() = default;
  virtual void didMeiaQualityCommentViewMoreCommentClicked(MediaQualityCommentView& view) {}
};
