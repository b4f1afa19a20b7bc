// The hot-apps configuration: whether to show the page ("1") and its address.
#pragma once

#include <string>

#include "Classes/DataCenter/EntityBase.h"

class PopAppEntity : public EntityBase {
 public:
  std::string flag;
  std::string url;

  void describe(PropertyVisitor& v) override;
};
