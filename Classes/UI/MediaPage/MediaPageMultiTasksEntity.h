// The tasks of a title (the film, or its episodes in server order) with the
// update note of a series ("" for a single film).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"

class MediaPageTaskBaseInfoEntity;

class MediaPageMultiTasksEntity : public EntityBase {
 public:
  std::string uinfo;
  std::vector<std::shared_ptr<MediaPageTaskBaseInfoEntity>> ksps;

  ~MediaPageMultiTasksEntity() override;

  void describe(PropertyVisitor& v) override;
  std::string description() const;

  // A list keeps its dictionaries as tasks, in order, and drops other
  // elements; anything but a list clears the tasks.
  void setKsps(const Json& value);
  std::shared_ptr<MediaPageTaskBaseInfoEntity> taskAt(size_t index) const;
};
