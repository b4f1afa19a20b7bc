// The distributor of the comment screen: pages of a title's comments
// (request type 6), always a fresh cached reply or the network. It keeps the
// last good page, with the page number it asked for; a failed or cancelled
// request leaves it as it was.
// Main thread only. Make it with std::make_shared.
#pragma once

#include <memory>
#include <string>

#include "Classes/DataCenter/DistributeBase.h"

class CommentEntity;

class CommentDistribute : public DistributeBase {
 public:
  static constexpr uint32_t kCommentsType = 6;

  std::shared_ptr<CommentEntity> commentEntity;

  ~CommentDistribute() override;

  // False, and nothing sent, for a missing id, a page below 0 or a page size of 0 or less.
  bool loadCommentsMeida(const std::string& mediaId, int page, int pageSize);

  void RequestFinish(const ResponseEntity& response) override;

 protected:
  void requestSuccessOperation(const ResponseEntity& response) override;
};
