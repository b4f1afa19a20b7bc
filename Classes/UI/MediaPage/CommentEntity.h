// One page of a title's user comments, the reply model of the comments
// request. currentPage is the page that was asked for; the distributor sets
// it when it keeps the reply.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"

class CommentContentEntity;

class CommentEntity : public EntityBase {
 public:
  std::optional<double> num;       // comments of the title in all
  std::optional<double> pagenum;
  std::vector<std::shared_ptr<CommentContentEntity>> contentArray;
  int currentPage = 0;             // not a reply key

  ~CommentEntity() override;

  void describe(PropertyVisitor& v) override;
  std::string description() const;

  // An empty list, or one that does not start with a dictionary, clears the
  // comments; otherwise each element becomes a comment, in order.
  void setContentArray(const Json& value);
  std::shared_ptr<CommentContentEntity> commentAt(size_t index) const;
};
