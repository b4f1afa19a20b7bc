// A title related to the one on the detail page, in the server's order.
#pragma once

#include <string>

#include "Classes/DataCenter/EntityBase.h"

class RelatedMediaItemEntity : public EntityBase {
 public:
  std::string mid;
  std::string mtype;   // channel key
  std::string name_cn;
  std::string cutpic;

  ~RelatedMediaItemEntity() override;

  void describe(PropertyVisitor& v) override;
  std::string description() const;
};
