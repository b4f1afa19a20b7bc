// One user comment of a title.
#pragma once

#include <optional>
#include <string>

#include "Classes/DataCenter/EntityBase.h"

class CommentContentEntity : public EntityBase {
 public:
  std::string uhpic;   // the writer's avatar
  std::string uname;
  std::string content;
  std::optional<double> score;
  std::string ctime;   // as the server formats it
  std::optional<double> stars;

  ~CommentContentEntity() override;

  void describe(PropertyVisitor& v) override;
  std::string description() const;
};
