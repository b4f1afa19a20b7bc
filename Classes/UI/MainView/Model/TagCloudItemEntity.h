// One word of the hot-keyword cloud.
#pragma once

#include <string>

#include "Classes/DataCenter/EntityBase.h"

class TagCloudItemEntity : public EntityBase {
 public:
  std::string mid;   // kept; the cloud does not use it
  std::string key;

  void describe(PropertyVisitor& v) override;
};
