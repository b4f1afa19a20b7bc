// One page of a title's stills, the reply model of the stills request.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"

class StagePhotoContentEntity;

class StagePhotoEntity : public EntityBase {
 public:
  std::optional<double> num;       // stills of the title in all
  std::optional<double> pagenum;
  std::vector<std::shared_ptr<StagePhotoContentEntity>> contentArray;

  ~StagePhotoEntity() override;

  void describe(PropertyVisitor& v) override;
  std::string description() const;

  // As for comments: the first element decides whether the list is kept.
  void setContentArray(const Json& value);
  std::shared_ptr<StagePhotoContentEntity> photoAt(size_t index) const;
};
