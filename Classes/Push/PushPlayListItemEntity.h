// One entry of a play list behind an mpurl address: its attributes (kept,
// not used) and its stream addresses.
#pragma once

#include <string>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"

class PushPlayListItemEntity : public EntityBase {
 public:
  std::string bits;
  std::string tname;
  std::string size;
  Json urls;   // array of stream address texts

  void describe(PropertyVisitor& v) override;
  // The texts of urls, in order; anything else in it is skipped.
  std::vector<std::string> urlTexts() const;
};
