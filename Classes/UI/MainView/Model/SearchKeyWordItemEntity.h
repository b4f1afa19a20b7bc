// One keyword tip: its kind, the word, and for "staff" and "filter" tips
// one element in extra, the number of titles behind the tip.
#pragma once

#include <string>

#include "Classes/DataCenter/EntityBase.h"

class SearchKeyWordItemEntity : public EntityBase {
 public:
  std::string type;
  std::string key;
  Json extra;

  void describe(PropertyVisitor& v) override;
};
