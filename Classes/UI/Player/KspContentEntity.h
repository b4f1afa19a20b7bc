// One entry of the reply to a ksp link: a label and one play address.
#pragma once

#include <string>

#include "Classes/DataCenter/EntityBase.h"

class KspContentEntity : public EntityBase {
 public:
  std::string name;
  std::string url;

  void describe(PropertyVisitor& v) override;
};
