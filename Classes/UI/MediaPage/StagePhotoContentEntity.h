// One still of a title, in four sizes.
#pragma once

#include <string>

#include "Classes/DataCenter/EntityBase.h"

class StagePhotoContentEntity : public EntityBase {
 public:
  std::string cut_pic;
  std::string small_pic;
  std::string middle_pic;
  std::string large_pic;

  ~StagePhotoContentEntity() override;

  void describe(PropertyVisitor& v) override;
  std::string description() const;
};
