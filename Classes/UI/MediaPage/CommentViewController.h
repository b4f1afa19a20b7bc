// The comment screen of a title. For now only its top bar with the title's
// name and the first comments it is given: the pages come later.
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/MediaPage/MediaSubScreenViewController.h"

class CommentEntity;

class CommentViewController : public MediaSubScreenViewController {
 public:
  std::string mediaName;
  std::string mediaId;
  int num = 0;
  std::shared_ptr<CommentEntity> firstComments;

  void setMediadName(const std::string& name) { mediaName = name; }
  void setMediaId(const std::string& mid) { mediaId = mid; }
  void setNum(int total) { num = total; }
  void addCommentData(std::shared_ptr<CommentEntity> comments) { firstComments = std::move(comments); }
  std::string screenTitle() const override { return mediaName; }
};
